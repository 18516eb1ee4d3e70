// What Instantiate copies: every field a component describes, for each
// engine component kind, and none of what the original picked up at run time.

#include "EngineFixture.h"

#include <functional>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/DescribedFields.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Plays every clip until stopped.
class EndlessAudio final : public engine::AudioOutput {
 public:
  Voice Play(const std::filesystem::path&, bool, float) override {
    playing_.insert(++last_);
    return last_;
  }
  void Stop(Voice voice) override { playing_.erase(voice); }
  bool IsPlaying(Voice voice) const override { return playing_.count(voice) > 0; }
  void SetVolume(Voice, float) override {}

 private:
  Voice last_ = 0;
  std::set<Voice> playing_;
};

// One object per kind, every field away from its default.
const char* kKinds = R"(<Scene>
  <Object name="Image"><Image color="#102030" raycastTarget="false"/></Object>
  <Object name="Text"><Text font="Serif" size="31" minSize="20" color="#405060" align="LowerRight" rich="false">Hello</Text></Object>
  <Object name="Button"><Button interactable="false">
      <OnClick target="./Label" method="HitText" text="copy"/>
      <OnClick target="./Label" method="Hit" enabled="false"/>
    </Button>
    <Object name="Label"><Recorder label="label"/></Object>
  </Object>
  <Object name="Toggle"><Toggle isOn="true" graphic="./Check"><OnValueChanged target="./Check" method="Hit"/></Toggle>
    <Object name="Check"><Recorder label="check"/></Object>
  </Object>
  <Object name="Slider"><Slider min="2" max="8" value="4" wholeNumbers="true" fill="./Fill"/>
    <Object name="Fill"/>
  </Object>
  <Object name="Scrollbar"><Scrollbar value="0.25"/></Object>
  <Object name="ScrollView"><ScrollView content="./Row" horizontal="false" vertical="true" horizontalScrollbar="Scrollbar"/>
    <Object name="Row"/>
  </Object>
  <Object name="VisibilityGroup"><VisibilityGroup alpha="0.5" interactable="false" blocksRaycasts="false" ignoreParentGroups="true"/></Object>
  <Object name="HorizontalLayoutGroup"><HorizontalLayoutGroup spacing="3" paddingLeft="4" paddingRight="5" paddingTop="6" fitWidth="true"/></Object>
  <Object name="UiEventDispatcher"><UiEventDispatcher dragThreshold="25" enabled="false"/></Object>
  <Object name="ParticleSystem"><ParticleSystem loop="false" duration="9" rate="60" lifetime="5" velocity="1 2" spread="3" size="4" color="#aabbcc" maxParticles="50" emission="false"/></Object>
  <Object name="AudioSource"><AudioSource clip="Audio/beep" loop="true" volume="0.5"/></Object>
  <Object name="Animator"><Animator controller="Animators/Door" speed="2"/></Object>
  <Object name="SceneSwitcher"><SceneSwitcher/></Object>
</Scene>)";

const char* kDoor = R"(<AnimatorController>
  <Bool name="IsOpen"/>
  <Layer name="Base" default="Closed">
    <State name="Closed"/>
    <State name="Open"/>
    <Transition from="Closed" to="Open"><If bool="IsOpen"/></Transition>
  </Layer>
</AnimatorController>)";

template <typename T>
T& In(engine::SceneObject& object) {
  T* found = object.GetComponent<T>();
  if (!found) throw std::runtime_error("no such component on " + object.Name());
  return *found;
}

class CopyTest : public EngineTest {
 protected:
  void SetUp() override {
    audio = &output;
    Write("Animators/Door.xml", kDoor);
    Write("Audio/beep.wav", "RIFF");
    Scenes({{"Kinds", kKinds}});
    Open("Kinds");
    Frames(1);
  }
  engine::Component& Only(const std::string& path) { return *At(path).Components().front(); }
  engine::SceneObject& Copy(const std::string& path) { return Tree().Instantiate(At(path)); }
  EndlessAudio output;
};

TEST_F(CopyTest, ACopyOfEachKindHasTheOriginalsFieldsReferencesMovedIntoIt) {
  EXPECT_EQ(Errors(), "");
  for (const char* kind : {"Image", "Text", "Button", "Toggle", "Slider", "Scrollbar", "ScrollView",
                           "VisibilityGroup", "HorizontalLayoutGroup", "UiEventDispatcher", "ParticleSystem",
                           "AudioSource", "Animator", "SceneSwitcher"}) {
    SCOPED_TRACE(kind);
    const engine::Component& original = Only(kind);
    const engine::Component& copy = *Copy(kind).Components().front();
    EXPECT_EQ(copy.TypeName(), kind);
    EXPECT_EQ(DescribeAsText(copy), DescribeAsText(original));
    EXPECT_EQ(copy.Enabled(), original.Enabled());
  }
  // Spot checks that the text form says what it should.
  EXPECT_THAT(DescribeAsText(Only("Slider")), HasSubstr("fill=./Fill\n"));
  EXPECT_THAT(DescribeAsText(Only("Text")), HasSubstr("text=\"Hello\"\nfont=\"Serif\"\nsize=31\nminSize=20\nrich=false\nalign=LowerRight\n"));
  EXPECT_THAT(DescribeAsText(Only("ScrollView")), HasSubstr("horizontalScrollbar=Scrollbar\n"));
}

// Each case gives the original some run-time state, then checks the copy has none of it.
struct RuntimeCase {
  const char* kind;
  std::function<void(engine::SceneObject& original)> run;
  std::function<void(engine::SceneObject& copy, engine::SceneObject& original)> fresh;
};

TEST_F(CopyTest, ACopyTakesNoneOfTheOriginalsRunTimeState) {
  int heard = 0;
  const std::vector<RuntimeCase> cases = {
      {"ParticleSystem",
       [&](engine::SceneObject& o) {
         auto& particles = In<engine::ParticleSystem>(o);
         particles.SetEmissionEnabled(true);
         particles.Play();
         Frames(5);
         ASSERT_GT(particles.ParticleCount(), 0U);
         particles.SetEmissionEnabled(false);  // a described field: the copy takes it as it is now
       },
       [&](engine::SceneObject& copy, engine::SceneObject&) {
         auto& particles = In<engine::ParticleSystem>(copy);
         EXPECT_EQ(particles.ParticleCount(), 0U);
         EXPECT_FALSE(particles.EmissionEnabled());
         EXPECT_TRUE(particles.IsPlaying());  // playOnAwake, started by its own enabling
       }},
      {"Slider",
       [&](engine::SceneObject& o) { In<engine::Slider>(o).AddListener([&](float) { ++heard; }); },
       [&](engine::SceneObject& copy, engine::SceneObject&) {
         In<engine::Slider>(copy).SetValue(6);
         EXPECT_EQ(heard, 0);
       }},
      {"Scrollbar",
       [&](engine::SceneObject& o) { In<engine::Scrollbar>(o).AddListener([&](float) { ++heard; }); },
       [&](engine::SceneObject& copy, engine::SceneObject&) {
         In<engine::Scrollbar>(copy).SetValue(0.75F);
         EXPECT_EQ(heard, 0);
       }},
      {"Toggle",
       [&](engine::SceneObject& o) { In<engine::Toggle>(o).AddListener([&](bool) { ++heard; }); },
       [&](engine::SceneObject& copy, engine::SceneObject&) {
         In<engine::Toggle>(copy).SetIsOn(false);
         EXPECT_EQ(heard, 0);
         // The copy's own check mark hides, and the scene's listener reaches it, not the original's.
         EXPECT_THAT(journal, ElementsAre("check:OnDisable", "check:Hit"));
         EXPECT_TRUE(At("Toggle/Check").ActiveSelf());
       }},
      {"Button",
       [&](engine::SceneObject& o) { In<engine::Button>(o).AddListener([&] { ++heard; }); },
       [&](engine::SceneObject& copy, engine::SceneObject&) {
         EXPECT_EQ(In<engine::Button>(copy).RuntimeListenerCount(), 0U);
         In<engine::Button>(copy).Press();
         EXPECT_EQ(heard, 0);
         EXPECT_THAT(journal, ElementsAre("label:HitText copy"));
       }},
      {"Animator",
       [&](engine::SceneObject& o) {
         In<engine::Animator>(o).SetBool("IsOpen", true);
         Frames(1);
         ASSERT_EQ(In<engine::Animator>(o).CurrentStateName(), "Open");
       },
       [&](engine::SceneObject& copy, engine::SceneObject&) {
         auto& animator = In<engine::Animator>(copy);
         EXPECT_EQ(animator.CurrentStateName(), "Closed");
         EXPECT_FALSE(animator.GetBool("IsOpen"));
       }},
      {"AudioSource",
       [&](engine::SceneObject& o) {
         In<engine::AudioSource>(o).Play();
         ASSERT_TRUE(In<engine::AudioSource>(o).IsPlaying());
       },
       [&](engine::SceneObject& copy, engine::SceneObject& original) {
         EXPECT_FALSE(In<engine::AudioSource>(copy).IsPlaying());
         EXPECT_EQ(In<engine::AudioSource>(copy).PlayCount(), 0);
         EXPECT_TRUE(In<engine::AudioSource>(original).IsPlaying());
       }},
  };
  for (const RuntimeCase& c : cases) {
    SCOPED_TRACE(c.kind);
    heard = 0;
    engine::SceneObject& original = At(c.kind);
    c.run(original);
    engine::SceneObject& copy = Copy(c.kind);
    journal.clear();
    c.fresh(copy, original);
  }
}

}  // namespace
}  // namespace enginetest
