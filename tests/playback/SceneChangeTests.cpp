// Moves between engine scenes: the transition cover, the end of a chapter,
// the home button, and a scene opened without the way in.

#include "PlaybackFixture.h"
#include "engine/anim/Animator.h"
#include "chapters/ScenaControler.h"
#include "story/StoryBook.h"

namespace playbacktest {
namespace {

using game::GlobalVariables;

// Stands in for the animation event receiver: the cover's closing clip ends here.
class CoverEnd : public engine::ComponentOf<CoverEnd> {
 public:
  // The closing clip's event finds this method by its registered name, so the string in Cover.xml
  // and the one given to Method must match. FinishTransition then carries out the scene change
  // that was requested earlier.
  void GoToNextScene() { Tree().Get("Canvas")->GetComponent<game::ScenaControler>()->FinishTransition(); }
};

class SceneChanges : public PlaybackTest {
 protected:
  // The component must be registered before the first Tree() builds a layout that contains a
  // CoverEnd element.
  SceneChanges() { registry.Register<CoverEnd>("CoverEnd").Method("GoToNextScene", &CoverEnd::GoToNextScene); }

  // The fixture with a cover that takes 0.3 s to close.
  void WithAnimatedCover() {
    CopyFixture();
    // The event sits at the clip's full length, so the scene changes 0.3 s after closing starts.
    // Closing can only be entered from Open, so a test must let the cover open before it requests
    // a scene.
    Write("Animators/Cover.xml", R"(<AnimatorController>
      <Bool name="IsOpen" default="false"/>
      <Clip name="Closing" length="0.3"><Event t="0.3" method="GoToNextScene"/></Clip>
      <Layer name="Base" default="Closed">
        <State name="Closed"/><State name="Open"/><State name="Closing" clip="Closing"/>
        <Transition from="Closed" to="Open"><If bool="IsOpen" is="true"/></Transition>
        <Transition from="Open" to="Closing"><If bool="IsOpen" is="false"/></Transition>
        <Transition from="Closing" to="Closed" onEnd="true"/>
      </Layer></AnimatorController>)");
    std::ifstream in(kFixture / "Layouts/StoryStage.xml");
    std::string layout((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string plain = R"(<Object name="TransitionCover"><Rect stretch="true"/></Object>)";
    // The fixture layout must hold this element verbatim: if find returns npos, replace throws
    // std::out_of_range.
    layout.replace(layout.find(plain), plain.size(),
                   R"(<Object name="TransitionCover"><Rect stretch="true"/><Animator controller="Animators/Cover"/><CoverEnd/></Object>)");
    Write("Layouts/StoryStage.xml", layout);
  }
  // Looked up on each call, not kept, because a scene change brings in another Canvas.
  game::ScenaControler& Controller() { return *At("Canvas").GetComponent<game::ScenaControler>(); }

  // Taps whatever the player could tap, taking the answer at `answer`, until the scene is `scene`.
  void PlayUntil(const std::string& scene, int answer) {
    // Each pass runs exactly one frame, since Press runs one itself, so the limit of 6000 passes
    // is 100 s of game time at 60 frames a second. A story that gets stuck ends in the assertion
    // below instead of looping forever.
    for (int frame = 0; frame < 6000 && Tree().ActiveScene().name != scene; ++frame) {
      if (engine::SceneObject* eol = Tree().Find("ButtonEOL"); eol && eol->ActiveInHierarchy()) {
        Press("ButtonEOL");
      } else if (engine::SceneObject* next = Tree().Find("ButtonNext"); next && next->ActiveInHierarchy()) {
        Press("ButtonNext");
      } else if (auto* panel = Tree().Find("Choiceser"); panel && panel->GetComponent<engine::Animator>()->GetBool("IsOpen")) {
        Press("Choiceser/Answer" + std::to_string(answer));
      } else {
        Frames(1);
      }
    }
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_EQ(Tree().ActiveScene().name, scene);
  }
};

TEST_F(SceneChanges, TheSceneChangesWhenTheCoverHasClosed) {
  WithAnimatedCover();
  Play();
  Frames(2);
  ASSERT_TRUE(At("TransitionCover").GetComponent<engine::Animator>()->GetBool("IsOpen"));
  Controller().GoToEndMenu();
  // The request is recorded at once, while the scene itself stays until the cover's event: scene_1
  // is still active 0.2 s in, and EndMenu has replaced it by 0.4 s.
  EXPECT_EQ(GlobalVariables::isNextScene, 2);
  Wait(0.2F);
  EXPECT_EQ(Tree().ActiveScene().name, "scene_1");
  Wait(0.2F);
  EXPECT_EQ(Tree().ActiveScene().name, "EndMenu");
}

TEST_F(SceneChanges, ASecondRequestBeforeTheCoverClosesWins) {
  WithAnimatedCover();
  Play();
  Wait(0.3F);
  // Moves the cursor by hand, as no line has been played. The index counts from zero, so 1 is
  // scene_2.
  GlobalVariables::storyBook->currentScene = 1;
  Controller().GoToEndMenu();
  Wait(0.1F);
  // Comes 0.1 s into the 0.3 s closing, so the cover's single event finds the newer request and
  // opens scene_2 instead of EndMenu.
  Controller().GoToNextScene();
  Wait(0.4F);
  EXPECT_EQ(Tree().ActiveScene().name, "scene_2");
}

TEST_F(SceneChanges, TheEndOfAChapterOpensTheEndMenuAndHomeOpensTheNextChapter) {
  Play();
  // Answer 1 in scene_2 records the branch 3b; answer 0, used in the variant test below, records
  // 3a.
  PlayUntil("EndMenu", 1);
  EXPECT_EQ(GlobalVariables::storyBook->currentChapter, 1);
  EXPECT_EQ(Prefs().GetString("NextScene_scene_2"), "3b");
  EXPECT_EQ(Prefs().GetString("Finished_1"), "End");
  Press("Canvas/ButtonHome");
  Frames(2);
  EXPECT_EQ(Tree().ActiveScene().name, "scene_4");
  EXPECT_EQ(Prefs().GetInt("currentChapter"), 1);
}

TEST_F(SceneChanges, TheEndOfTheLastChapterOpensTheEndMenuPastTheLastEntry) {
  // The position must be saved before Play, which opens the story scene found there.
  SaveChapterStart(1);
  Play();
  ASSERT_EQ(Tree().ActiveScene().name, "scene_4");
  PlayUntil("EndMenu", 0);
  EXPECT_EQ(GlobalVariables::storyBook->currentChapter, 2);
  EXPECT_TRUE(sink->Contains("dosli smo do kraja price, treba preci na sledecu aplikaciju"));
}

// The end menu after chapter n (cursor at index n): the promotion entry is for the last chapters only.
TEST_F(SceneChanges, TheEndMenuShowsThePromotionFromTheTenthChapterOn) {
  CopyFixture();
  std::string book = "<book>";
  // Chapter n sits at index n - 1, so eleven chapters give indices 0 to 10, and the highest index
  // tried below still has an entry.
  for (int n = 1; n <= 11; ++n)
    book += "<chapter name=\"" + std::to_string(n) + "\" state=\"Unlock\"><scene name=\"scene_" + std::to_string(n) +
            "\" numOfCharacter=\"1\"/></chapter>";
  Write("XML/StoryBook.xml", book + R"(<actor name="Me" texture="actor_me"/></book>)");
  Write("Scenes/EndMenu.xml", R"(<Scene><Object name="Canvas"><Rect stretch="true"/><MenuManager/><ScenaControler/>
      <Object name="MainMenu"><Rect stretch="true"/>
        <Object name="Finish"><Rect pos="120 260" size="460 260"/></Object>
        <Object name="PromotionHarbor"><Rect pos="0 -300" size="460 80"/></Object></Object>
      <Object name="TransitionCover"><Rect stretch="true"/></Object></Object></Scene>)");
  // Indices 9 and 10 lie on either side of the threshold; 3 is a case well below it.
  for (const auto& [index, promoted] : std::vector<std::pair<int, bool>>{{3, false}, {9, false}, {10, true}}) {
    GlobalVariables::SetStoryBook();
    GlobalVariables::storyBook->currentChapter = index;
    // Marks the way in as done. With the flag false, the end menu would go through the start scene
    // and on to a story scene, as a later test shows.
    GlobalVariables::isFirstSceneLoaded = true;
    ASSERT_TRUE(Tree().LoadSceneNow("EndMenu"));
    Frames(1);
    EXPECT_EQ(GlobalVariables::storyBook->currentChapter, index);
    EXPECT_EQ(At("Canvas/MainMenu/PromotionHarbor").ActiveSelf(), promoted) << index;
    const engine::Vec2 finish = At("Canvas/MainMenu/Finish").Rect().anchoredPosition;
    // Without the promotion, Finish moves from its authored x of 120 to the centre at 0; its y
    // stays the same. Reloading the scene on each pass restores the authored position.
    EXPECT_EQ(finish.x, promoted ? 120 : 0) << index;
    EXPECT_EQ(finish.y, 260) << index;
  }
}

TEST_F(SceneChanges, TheVariantSceneFollowsTheRecordedBranch) {
  Play();
  PlayUntil("scene_3a", 0);
  EXPECT_EQ(Prefs().GetString("NextScene_scene_2"), "3a");
}

TEST_F(SceneChanges, AMenuOpenedWithoutTheWayInGoesThroughTheStartScene) {
  // The fixture's constructor left isFirstSceneLoaded false, which is what sends this menu to the
  // start scene. The three frames leave time for both scene changes.
  ASSERT_TRUE(Tree().LoadSceneNow("EndMenu"));
  Frames(3);
  EXPECT_EQ(Tree().ActiveScene().name, "scene_1");
  EXPECT_TRUE(GlobalVariables::isFirstSceneLoaded);
}

TEST_F(SceneChanges, StorySceneFilesFallBackToTheSharedLayout) {
  CopyFixture();
  Write("Scenes/scene_2.xml", R"(<Scene extends="Layouts/StoryStage">
      <Override path="Canvas/Panel/Image"><Image color="#102030"/></Override></Scene>)");
  // Listing a story scene in the build list does not ask for a file of its own.
  Write("Scenes/BuildList.xml", R"(<BuildList><Scene name="Start"/><Scene name="EndMenu"/><Scene name="scene_1"/></BuildList>)");
  Play();
  EXPECT_EQ(Tree().ActiveScene().name, "scene_1");
  // The index is the position in the build list written above: Start 0, EndMenu 1, scene_1 2.
  // scene_2 is not listed, so it reports -1 below, yet it still loads.
  EXPECT_EQ(Tree().ActiveScene().buildIndex, 2);
  const auto& resources = Tree().Resources();
  EXPECT_EQ(game::StorySceneFile("scene_1", resources), std::string("Layouts/StoryStage"));
  EXPECT_EQ(game::StorySceneFile("scene_2", resources), std::string("Scenes/scene_2"));
  // The shared layout is not handed to every name of the form scene_N: this one resolves to no
  // file, and loading it is refused.
  EXPECT_EQ(game::StorySceneFile("scene_99", resources), std::nullopt);
  EXPECT_FALSE(Tree().LoadScene("scene_99"));
  GlobalVariables::storyBook->currentScene = 1;
  Controller().GoToNextScene();
  Frames(1);
  EXPECT_EQ(Tree().ActiveScene().name, "scene_2");
  EXPECT_EQ(Tree().ActiveScene().buildIndex, -1);
}

}  // namespace
}  // namespace playbacktest
