// Buttons and their listeners, taps through the dispatcher, visibility
// groups, toggles, sliders, scroll views and the horizontal layout.

#include "EngineFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventDispatcher.h"
#include "engine/ui/VisibilityGroup.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Optional;

// A button in the middle of the screen and a cover panel over it.
const char* kMenu = R"(<Scene>
  <Object name="Events"><UiEventDispatcher/></Object>
  <Object name="Canvas"><Rect stretch="true"/>
    <Object name="Play"><Rect size="200 80"/>
      <Image/>
      <Button>
        <OnClick target="Canvas/Log" method="HitText" text="first"/>
        <OnClick target="Canvas/Log" method="HitInt" int="2" enabled="false"/>
        <OnClick target="Canvas/Log" method="HitObject" object="."/>
      </Button>
      <Object name="Label"><Text text="Play"/></Object>
    </Object>
    <Object name="Cover" active="false"><Rect stretch="true"/><Image color="0 0 0 0.5"/><VisibilityGroup/></Object>
    <Object name="Log"><Recorder label="log"/></Object>
  </Object>
</Scene>)";

// Opens the menu and lets one frame pass, so that a test begins with the Start calls done and an
// empty journal, and later entries come from its own taps and presses.
class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    Scenes({{"Menu", kMenu}});
    Open("Menu");
    Frames(1);
    journal.clear();
  }
  // PushInput queues the events and the frame delivers them. Down and up at the same point within
  // one frame count as a full click.
  void Tap(engine::Vec2 at) {
    Tree().PushInput(engine::PointerEvent{engine::PointerEvent::Kind::Down, at.x, at.y, 0});
    Tree().PushInput(engine::PointerEvent{engine::PointerEvent::Kind::Up, at.x, at.y, 0});
    Frames(1);
  }
  engine::Button& PlayButton() { return *At("Canvas/Play").GetComponent<engine::Button>(); }
  // The middle of a 540 by 960 screen. Play is 200 by 80 around it, so it reaches from x 170 to
  // 370 and from y 440 to 520.
  const engine::Vec2 centre{270, 480};
};

TEST_F(UiTest, ClickRunsEnabledPersistentListenersThenRuntimeOnes) {
  // Added in code and not in the scene file, which is what makes it a runtime listener: it runs
  // last and RemoveAllListeners drops it.
  PlayButton().AddListener([&] { journal.push_back("runtime"); });
  Tap(centre);
  EXPECT_THAT(journal, ElementsAre("log:HitText first", "log:HitObject Play", "runtime"));
  journal.clear();

  // The index counts disabled listeners too, in file order: 0 is HitText, 1 is HitInt and 2 is
  // HitObject. The next two calls therefore swap the first for the second.
  PlayButton().SetPersistentEnabled(0, false);
  PlayButton().SetPersistentEnabled(1, true);
  PlayButton().RemoveAllListeners();  // the scene's listeners stay
  PlayButton().Press();
  EXPECT_THAT(journal, ElementsAre("log:HitInt 2", "log:HitObject Play"));
  // An index past the end changes nothing and is logged; with three listeners, 0 to 2 are valid.
  PlayButton().SetPersistentEnabled(9, true);
  EXPECT_TRUE(sink->Contains("\"Canvas/Play\" has no listener 9 (it has 3)"));

  journal.clear();
  Tap({10, 10});  // beside the button
  EXPECT_TRUE(journal.empty());
}

TEST_F(UiTest, AVisibilityGroupBlocksTapsUnlessItLetsPointersThrough) {
  engine::SceneObject& play = At("Canvas/Play");
  // An empty result means the object can be tapped; otherwise the text gives the reason. This is
  // the starting point for the cases below.
  EXPECT_EQ(engine::WhyNotTappable(Tree(), play), std::nullopt);

  // Cover fills the canvas and comes after Play among its siblings, so it lies on top and takes
  // the tap.
  At("Canvas/Cover").SetActive(true);
  EXPECT_THAT(engine::WhyNotTappable(Tree(), play), Optional(HasSubstr("covered by \"Canvas/Cover\"")));
  Tap(centre);
  EXPECT_TRUE(journal.empty());

  // Cover stays active and visible; giving up the raycasts alone lets the tap through to the
  // button.
  At("Canvas/Cover").GetComponent<engine::VisibilityGroup>()->blocksRaycasts = false;
  EXPECT_EQ(engine::WhyNotTappable(Tree(), play), std::nullopt);
  Tap(centre);
  // The two listeners enabled in the scene, HitText and HitObject.
  EXPECT_EQ(journal.size(), 2U);
  journal.clear();

  // A group above the button that is not interactable: the tap lands but does nothing.
  auto* group = At("Canvas").AddComponent<engine::VisibilityGroup>();
  group->interactable = false;
  EXPECT_THAT(engine::WhyNotTappable(Tree(), play), Optional(HasSubstr("not interactable")));
  Tap(centre);
  EXPECT_TRUE(journal.empty());
  // Given back first, so that the next tap is stopped by the button's own flag and not by the
  // group above it.
  group->interactable = true;
  PlayButton().interactable = false;
  Tap(centre);
  EXPECT_TRUE(journal.empty());
  PlayButton().Press();  // pressing ignores interactability, as the back key does
  EXPECT_EQ(journal.size(), 2U);

  auto* own = At("Canvas/Play").AddComponent<engine::VisibilityGroup>();
  // The button is still set not interactable at this point, yet the reason given is that it is
  // hidden. Likewise, "not active" below is reported while alpha is still 0.
  own->alpha = 0;
  EXPECT_THAT(engine::WhyNotTappable(Tree(), play), Optional(HasSubstr("hidden")));
  At("Canvas/Play").SetActive(false);
  EXPECT_THAT(engine::WhyNotTappable(Tree(), play), Optional(HasSubstr("not active")));
}

TEST_F(UiTest, DisablingTheDispatcherSwitchesUiInputOffAndBack) {
  auto* dispatcher = engine::UiEventDispatcher::Current(Tree());
  ASSERT_NE(dispatcher, nullptr);
  // Disabling also withdraws the dispatcher as the current one, so Current finds none and taps
  // reach nobody.
  dispatcher->SetEnabled(false);
  EXPECT_EQ(engine::UiEventDispatcher::Current(Tree()), nullptr);
  Tap(centre);
  EXPECT_TRUE(journal.empty());
  EXPECT_THAT(engine::WhyNotTappable(Tree(), At("Canvas/Play")), Optional(HasSubstr("no UI event dispatcher")));
  dispatcher->SetEnabled(true);
  // Follows SetEnabled, since a disabled dispatcher does not count as current.
  dispatcher->SetAsCurrent();
  Tap(centre);
  EXPECT_EQ(journal.size(), 2U);
  // The key state is the input's, not the UI's.
  Tree().PushInput(engine::KeyEvent{engine::kKeyBack, "Escape", true});
  Frames(1);
  EXPECT_TRUE(Tree().GetInput().GetKeyDown(engine::kKeyBack));
  Frames(1);
  // GetKeyDown holds for the one frame in which the press arrived, while GetKey stays true because
  // no release has been pushed.
  EXPECT_FALSE(Tree().GetInput().GetKeyDown(engine::kKeyBack));
  EXPECT_TRUE(Tree().GetInput().GetKey(engine::kKeyBack));
}

TEST_F(EngineTest, TogglesSlidersScrollViewsAndTheRowLayout) {
  Scenes({{"Widgets", R"(<Scene>
    <Object name="Events"><UiEventDispatcher/></Object>
    <Object name="Canvas"><Rect stretch="true"/>
      <Object name="Sound"><Rect pos="0 -300" size="100 100"/><Image/>
        <Toggle isOn="true" graphic="./Check"><OnValueChanged target="Canvas/Log" method="Hit"/></Toggle>
        <Object name="Check"/>
      </Object>
      <Object name="Volume"><Rect pos="0 300" size="200 20"/><Image/>
        <Slider min="0" max="10" value="5" fill="./Fill"/>
        <Object name="Fill"><Rect anchorMin="0 0" anchorMax="1 1" size="0 0"/></Object>
      </Object>
      <Object name="View"><Rect size="300 100"/>
        <ScrollView content="./Row" horizontalScrollbar="Canvas/Bar"/>
        <Object name="Row"><Rect anchor="0 0" pivot="0 0" size="0 100"/>
          <HorizontalLayoutGroup spacing="10" paddingLeft="5" paddingRight="5" fitWidth="true"/>
          <Object name="A"><Rect size="100 100"/></Object>
          <Object name="B" active="false"><Rect size="100 100"/></Object>
          <Object name="C"><Rect size="200 100"/></Object>
          <Object name="D"><Rect size="100 100"/></Object>
        </Object>
      </Object>
      <Object name="Bar"><Scrollbar/></Object>
      <Object name="Log"><Recorder label="log"/></Object>
    </Object>
  </Scene>)"}});
  Open("Widgets");
  EXPECT_EQ(Errors(), "");
  // Gives the widgets and the row layout a frame to settle before sizes and positions are read.
  Frames(1);
  journal.clear();

  auto* toggle = At("Canvas/Sound").GetComponent<engine::Toggle>();
  EXPECT_TRUE(At("Canvas/Sound/Check").ActiveSelf());
  // The point is taken from the object and not written out, so the tap follows Sound if its rect
  // in the scene changes.
  const engine::Vec2 at = At("Canvas/Sound").WorldCenter();
  Tree().PushInput(engine::PointerEvent{engine::PointerEvent::Kind::Down, at.x, at.y, 0});
  Tree().PushInput(engine::PointerEvent{engine::PointerEvent::Kind::Up, at.x, at.y, 0});
  Frames(1);
  // The toggle started on, so one tap turns it off, hides its graphic and calls the listener once.
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(At("Canvas/Sound/Check").ActiveSelf());
  EXPECT_THAT(journal, ElementsAre("log:Hit"));

  auto* slider = At("Canvas/Volume").GetComponent<engine::Slider>();
  // The fill shows the value through its right anchor: 5 in the range 0 to 10 gives 0.5.
  EXPECT_FLOAT_EQ(At("Canvas/Volume/Fill").Rect().anchorMax.x, 0.5F);
  // Above the maximum, so it is held at 10 and the fill's anchor becomes 1. The fill is read after
  // a frame.
  slider->SetValue(12);
  Frames(1);
  EXPECT_FLOAT_EQ(slider->Value(), 10);
  EXPECT_FLOAT_EQ(At("Canvas/Volume/Fill").Rect().anchorMax.x, 1);

  // Row: 5 + A 100 + 10 + C 200 + 10 + D 100 + 5 = 430 wide; the inactive child takes no room.
  EXPECT_FLOAT_EQ(At("Canvas/View/Row").Rect().sizeDelta.x, 430);
  // C begins at 5 + 100 + 10 = 115, and its position is that of its pivot in the middle, half of
  // its width of 200 further on.
  EXPECT_FLOAT_EQ(At("Canvas/View/Row/C").Rect().anchoredPosition.x, 115 + 100);
  auto* view = At("Canvas/View").GetComponent<engine::ScrollView>();
  auto* bar = At("Canvas/Bar").GetComponent<engine::Scrollbar>();
  bar->SetValue(1);
  // The row is 430 wide in a view of 300, so 130 can be scrolled, and a bar value of 1 moves the
  // row by the full -130. No frame is needed in this direction.
  EXPECT_FLOAT_EQ(At("Canvas/View/Row").Rect().anchoredPosition.x, -130);
  EXPECT_FLOAT_EQ(view->HorizontalNormalizedPosition(), 1);
  // Half of the 130 that can be scrolled, so the bar must end at 0.5. In this direction the bar
  // catches up during the next frame.
  At("Canvas/View/Row").Rect().anchoredPosition.x = -65;  // moved by the game
  Frames(1);
  EXPECT_FLOAT_EQ(bar->Value(), 0.5F);
  bar->SetValue(0);
  EXPECT_FLOAT_EQ(At("Canvas/View/Row").Rect().anchoredPosition.x, 0);
}

}  // namespace
}  // namespace enginetest
