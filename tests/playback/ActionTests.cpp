// Action calls of lines and answers, carried out in a running story scene.

#include "PlaybackFixture.h"
#include "engine/ui/Image.h"
#include "playback/actions/ActionManager.h"
#include "playback/actions/ActionVocabulary.h"
#include "story/ActionStory.h"

namespace playbacktest {
namespace {

// Runs each test in a story scene that is already playing. The log is cleared after the start, so
// a message found later comes from the test's own calls.
class Actions : public PlaybackTest {
 protected:
  void SetUp() override {
    Play();
    Wait(1);
    sink->Clear();
  }
  // Sends the call through the scene's own ActionManager. The text is a function name and its
  // parameters, separated by underscores.
  void Do(const std::string& call) {
    game::ActionStory action(call);
    At("Aplikacija").GetComponent<game::ActionManager>()->DoAction(action);
  }
};

struct Malformed {
  const char* call;
  const char* logged;
};

class MalformedActions : public Actions, public ::testing::WithParamInterface<Malformed> {};

// Stored keys and host calls are compared before and after, because a refused action must leave no
// partial effect behind.
TEST_P(MalformedActions, AreLoggedNamingTheActionAndSkipped) {
  const auto keysBefore = Prefs().Entries();
  const auto callsBefore = HostCalls().size();
  Do(GetParam().call);
  EXPECT_TRUE(sink->Contains(engine::LogLevel::Error, GetParam().logged)) << Errors();
  EXPECT_EQ(Prefs().Entries(), keysBefore);
  EXPECT_EQ(HostCalls().size(), callsBefore);
}

// Names are matched with case, so clockSet is unknown. Clock values must be whole decimal numbers:
// a word, a fraction, a leading space and a number too large for 32 bits are each refused, and the
// message quotes both values as given.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedActions,
    ::testing::Values(
        Malformed{"NextScene", "action \"NextScene\" needs 1 parameter(s), got 0; skipped"},
        Malformed{"ChangeClothesOther_Party", "action \"ChangeClothesOther\" needs 2 parameter(s), got 1"},
        Malformed{"AnalitcStoryItem_4", "action \"AnalitcStoryItem\" needs 2 parameter(s), got 1"},
        Malformed{"ClockSet_3", "action \"ClockSet\" needs 2 parameter(s), got 1"},
        Malformed{"ClockSet_three_30", "\"ClockSet\" needs decimal hours and minutes, got \"three\" and \"30\""},
        Malformed{"ClockSet_3_3.5", "\"ClockSet\" needs decimal hours and minutes, got \"3\" and \"3.5\""},
        Malformed{"ClockSet_3_ 30", "got \"3\" and \" 30\""},
        Malformed{"ClockSet_99999999999_0", "got \"99999999999\" and \"0\""},
        Malformed{"Bogus_1", "Ne postoji HANDLER za funkciju : Bogus"},
        Malformed{"clockSet_3_30", "Ne postoji HANDLER za funkciju : clockSet"}));

TEST_F(Actions, AnActionWithoutFunctionIsOnlyNoted) {
  Do("");
  EXPECT_TRUE(sink->Contains(engine::LogLevel::Info, "Nema akcije za ovaj deo price!!!"));
}

// Branch records are stored under the action name plus the current scene, here scene_1, so each
// scene keeps its own choice. Finished uses its own parameter in the key instead.
TEST_F(Actions, BranchAndProgressRecordsLandInTheStore) {
  Do("NextScene_3a");
  Do("NextSceneChose_12b");
  Do("Finished_7");
  EXPECT_EQ(Prefs().GetString("NextScene_scene_1"), "3a");
  EXPECT_EQ(Prefs().GetString("NextSceneChose_scene_1"), "12b");
  EXPECT_EQ(Prefs().GetString("Finished_7"), "End");
}

TEST_F(Actions, HostCallsForAnalyticsAndVideo) {
  // Drops the calls made while the scene started, so the list below can be compared whole.
  game::MoxalineCMS::Desktop()->Clear();
  // The trailing underscore supplies an empty second parameter, which satisfies the count of two
  // and leaves nothing after "item|".
  Do("AnalitcStoryItem_5_");
  Do("LoadFBVideo_12");
  // The video number 12 shows up only in the log; the host call itself carries no arguments.
  const std::vector<game::HostCall> expected{{"flurryAnalytics", {"StortyItem|scene|5|item|"}}, {"LoadFbVideo", {}}};
  EXPECT_EQ(HostCalls(), expected);
  EXPECT_TRUE(sink->Contains("Saljemo FLURRY EVENT: StortyItem|scene|5|item|"));
  EXPECT_TRUE(sink->Contains("Saljemo Zahtev da se ucita FB VIDEO iz scene: 12"));
  EXPECT_TRUE(sink->Contains("HOST: LoadFbVideo()"));
}

// A phone whose host plug-in cannot be reached.
class UnreachableHost final : public game::NativeHost {
 public:
  // False tells the caller that the call was not delivered.
  bool CallMethod(const game::HostCall& /*call*/) override { return false; }
};

TEST_F(Actions, AHostThatCannotBeReachedIsLoggedForEveryCall) {
  game::MoxalineCMS::SetHost(std::make_unique<UnreachableHost>());
  for (const char* call : {"AnalitcStoryItem_5_2", "LoadFBVideo_12"}) {
    // Without this, the error from the first call would satisfy the check for the second.
    sink->Clear();
    Do(call);
    EXPECT_TRUE(sink->Contains(engine::LogLevel::Error, "Error Contacting Android!")) << call;
  }
}

TEST_F(Actions, LightRoomDimsAndRestoresTheBackground) {
  auto* background = At("Canvas/Panel/Image").GetComponent<engine::Image>();
  const float dim = 66.0F / 255.0F;
  // Only the exact word "On" restores full brightness. "on" comes after it so that the dimming is
  // seen as a change from 1 back to 66/255, about 0.26.
  for (const auto& [word, level] : std::vector<std::pair<std::string, float>>{{"Off", dim}, {"On", 1}, {"on", dim}}) {
    Do("LightRoom_" + word);
    EXPECT_FLOAT_EQ(background->color.r, level) << word;
    EXPECT_FLOAT_EQ(background->color.g, level) << word;
    EXPECT_FLOAT_EQ(background->color.b, level) << word;
    EXPECT_FLOAT_EQ(background->color.a, 1) << word;
  }
}

// The start and stop actions are run as a pair, so the second loop proves that the same three
// parts come back.
TEST_F(Actions, ThoughtCloudHidesTheBubbleDecorations) {
  const std::vector<std::string> decorations{"TextBox/Shadow", "TextBox/SideR", "TextBox/Paper"};
  Do("AnimationActor_SelfCloud");
  for (const auto& path : decorations) EXPECT_FALSE(At(path).ActiveSelf()) << path;
  Do("AnimationActorStop_SelfCloudStop");
  for (const auto& path : decorations) EXPECT_TRUE(At(path).ActiveSelf()) << path;
}

TEST_F(Actions, AnUnknownNameInTheMiddleLeavesTheRestToRun) {
  // Finished_2 comes after the unknown name, so its record in the store proves that the error did
  // not stop later actions.
  for (const char* call : {"NextScene_3a", "Nope", "Finished_2"}) Do(call);
  EXPECT_TRUE(sink->Contains(engine::LogLevel::Error, "Ne postoji HANDLER za funkciju : Nope"));
  EXPECT_EQ(Prefs().GetString("Finished_2"), "End");
}

}  // namespace
}  // namespace playbacktest
