// The connectivity manager over the scripted source: panels per scene, one
// periodic check, the server time from the "date" header, consent, exit and
// the desktop's offline play.

#include "NativeFixture.h"
#include "engine/script/ScriptDriver.h"
#include "engine/ui/Button.h"
#include "shell/InternetPanels.h"

#include <sstream>

namespace nativetest {
namespace {

using game::InternetManager;

// The weekday has to fit the date: 5 August 2019 was a Monday, and the same date with "Tue" is
// refused further down. The tests dereference the parsed value without a check, so this text must
// stay readable.
constexpr const char* kMonday = "Mon, 05 Aug 2019 14:03:00 GMT";

// Manager() dereferences Instance(), so a scene that brings the manager must be open before it is
// used. The tests open "Loading" first for that reason.
class Connectivity : public NativeTest {
 protected:
  InternetManager& Manager() { return *InternetManager::Instance(); }
};

// The panels are placed under the scene's canvas but start hidden.
TEST_F(Connectivity, TheLoadingScenePlacesPanelsButStartsNoCheck) {
  Open("Loading");
  ASSERT_NE(InternetManager::Instance(), nullptr);
  EXPECT_NE(Tree().Find("Canvas/NoInternetPanel"), nullptr);
  EXPECT_NE(Tree().Find("Canvas/PersonalizedAdsPanel"), nullptr);
  EXPECT_FALSE(Shown("Canvas/NoInternetPanel"));
  // Longer than the five seconds between checks, so a periodic check running by mistake would have
  // shown itself.
  Wait(6);
  EXPECT_EQ(connectivity->ChecksStarted(), 0);
  EXPECT_FALSE(Manager().startedChecking);
}

// Three scenes follow "Loading" and still there is one check, because they share one loop. A loop
// per scene would give three. The count then rises by one every five seconds: 2 after 5.1 seconds
// and 3 after 10.1.
TEST_F(Connectivity, ScenesInARowKeepOnePeriodicCheck) {
  connectivity->GoOnline(kMonday);
  Open("Loading");
  Open("MainMenu");
  Open("scene_12");
  Open("MainMenu");
  EXPECT_EQ(connectivity->ChecksStarted(), 1);
  Wait(5.1F);
  EXPECT_EQ(connectivity->ChecksStarted(), 2);
  Wait(5);
  EXPECT_EQ(connectivity->ChecksStarted(), 3);
}

TEST_F(Connectivity, TheDateHeaderGivesTheServerTime) {
  int told = 0;
  // Subscribed before the scenes open so that the first check is not missed. The event outlives
  // the test while the callback refers to a local, hence the Unsubscribe at the end.
  const auto token = InternetManager::OnServerTime.Subscribe([&] { ++told; });
  connectivity->GoOnline(kMonday);
  Open("Loading");
  Open("MainMenu");
  // Gives the check a frame to deliver its result.
  Frames(1);
  EXPECT_TRUE(Logged("Has Internet"));
  EXPECT_EQ(Manager().serverTime, *platform::ParseHttpDate(kMonday));
  EXPECT_FALSE(Manager().serverTimeIsLocal);
  EXPECT_EQ(told, 1);
  InternetManager::OnServerTime.Unsubscribe(token);
}

// A reply without a usable date still proves a connection, so hasInternet stays true while the
// time keeps its last good value. The headers are an older date form, a weekday that does not fit
// the date, and none.
TEST_F(Connectivity, AnUnreadableOrMissingHeaderKeepsTheServerTime) {
  connectivity->GoOnline(kMonday);
  Open("Loading");
  Open("MainMenu");
  Frames(1);
  const auto before = Manager().serverTime;
  for (std::optional<std::string> header : {std::optional<std::string>("Monday, 05-Aug-19 14:03:00 GMT"),
                                            std::optional<std::string>("Tue, 05 Aug 2019 14:03:00 GMT"),
                                            std::optional<std::string>()}) {
    connectivity->GoOnline(header);
    // The new header is seen only at the next periodic check, so each round waits out one period.
    Wait(5.1F);
    EXPECT_EQ(Manager().serverTime, before);
    EXPECT_TRUE(Manager().hasInternet);
  }
  EXPECT_TRUE(Logged("is not in the expected form; the server time stays as it was"));
  EXPECT_TRUE(Logged("the reply has no \"date\" header"));
}

TEST_F(Connectivity, WithoutConnectionThePanelShowsAndHidesAtTheFirstGoodCheck) {
  connectivity->GoOffline();
  Open("Loading");
  // The question gets its answer in "Loading", where no periodic check is running.
  EXPECT_FALSE(Manager().HasInternet());
  Open("MainMenu");
  Frames(1);
  EXPECT_TRUE(Logged("No Internet"));
  EXPECT_FALSE(Manager().hasInternet);
  EXPECT_TRUE(Shown("Canvas/NoInternetPanel"));
  EXPECT_EQ(TextAt("Canvas/NoInternetPanel/Card/noInternet"), "No Internet connection!\nPlease turn on your data or WiFi.");
  EXPECT_EQ(TextAt("Canvas/NoInternetPanel/Card/Exit/exitApp"), "Exit the app");
  EXPECT_TRUE(Shown("Canvas/NoInternetPanel/Card/PlayOffline"));
  connectivity->GoOnline(kMonday);
  // No tap is needed: the next check that succeeds takes the panel away.
  Wait(5.1F);
  EXPECT_FALSE(Shown("Canvas/NoInternetPanel"));
}

// The count has to be 0 here, not what an earlier scene with a canvas may have left. Having
// nowhere to put a panel must not stop the check.
TEST_F(Connectivity, ASceneWithoutCanvasGetsNoPanels) {
  connectivity->GoOffline();
  Open("Loading");
  Open("Bare");
  Frames(2);
  EXPECT_EQ(Manager().refNI, 0U);
  EXPECT_FALSE(Manager().hasInternet);  // the check runs all the same
}

TEST_F(Connectivity, PlayingOfflineLetsThisMachinesClockStandIn) {
  connectivity->GoOffline();
  Open("Loading");
  Open("MainMenu");
  Frames(1);
  ASSERT_TRUE(Shown("Canvas/NoInternetPanel/Card/PlayOffline"));
  engine::script::ScriptDriver driver;
  std::ostringstream out;
  // The script gets the fixture's own frame function, so its tap is carried out in the same tree
  // and on the same clock as the rest of the test.
  engine::script::Context context{Tree(), &Prefs(), sink.get(), out, kStep, {}, [this] { Frames(1); }};
  auto lines = driver.Parse("tap Canvas/NoInternetPanel/Card/PlayOffline\n", out);
  ASSERT_TRUE(lines);
  ASSERT_EQ(driver.Run(*lines, context), 0) << out.str();
  EXPECT_TRUE(Manager().PlaysOffline());
  EXPECT_TRUE(Manager().serverTimeIsLocal);
  // The flag reads true although the check failed, so code that waits for a connection goes on.
  // PlaysOffline() and serverTimeIsLocal are what tell the two states apart.
  EXPECT_TRUE(Manager().hasInternet);
  EXPECT_TRUE(Manager().HasInternet());
  EXPECT_TRUE(platform::IsTrustedTime(Manager().serverTime));
  EXPECT_FALSE(Shown("Canvas/NoInternetPanel"));
  Wait(5.1F);  // a failed check while offline keeps the game playing
  EXPECT_FALSE(Shown("Canvas/NoInternetPanel"));
  int warnings = 0;
  // Each matching line adds 1. Exactly one is expected although another check has failed since the
  // tap, so the warning is not repeated.
  for (const auto& line : sink->Lines()) warnings += line.text.find("playing offline") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  // The network comes back: the server time takes over again.
  connectivity->GoOnline(kMonday);
  // Offline play lasts until a check succeeds. The local flag has to fall with it, or the time
  // from the server would still count as this machine's.
  Wait(5.1F);
  EXPECT_FALSE(Manager().PlaysOffline());
  EXPECT_FALSE(Manager().serverTimeIsLocal);
  EXPECT_EQ(Manager().serverTime, *platform::ParseHttpDate(kMonday));
}

TEST_F(Connectivity, OfflineFromTheStartNeedsNoPanel) {
  connectivity->GoOffline();
  // Called before any scene is open, so that the manager finds the choice already made.
  InternetManager::PlayOfflineFromStart();
  Open("Loading");
  EXPECT_TRUE(Manager().HasInternet());
  EXPECT_TRUE(Manager().serverTimeIsLocal);
  // The choice belongs to the class and would carry over into later tests, so it is taken back.
  InternetManager::PlayOfflineFromStart(false);
}

TEST_F(Connectivity, ARefusedConsentShowsThePersonalisedAdsPanel) {
  Open("Loading");
  Open("MainMenu");
  // "true" has to come first: it does not hide a panel that is already up, so after "false" the
  // first expectation could no longer hold.
  for (const auto& [answer, shown] : std::vector<std::pair<std::string, bool>>{{"true", false}, {"false", true}}) {
    game::MoxalineCMS::ReceiveMessage("OnConsentCallback", answer);
    EXPECT_EQ(Shown("Canvas/PersonalizedAdsPanel"), shown) << answer;
  }
  EXPECT_EQ(TextAt("Canvas/PersonalizedAdsPanel/Card/adPersonalizationQuestion"),
            "Do you want to turn on Ad Personalization?");
  // A later "true" leaves it up; continue asks the host again and hides it.
  game::MoxalineCMS::ReceiveMessage("OnConsentCallback", "true");
  EXPECT_TRUE(Shown("Canvas/PersonalizedAdsPanel"));
  // Presses the button directly, without a pointer event, so what lies above it on the screen
  // plays no part.
  At("Canvas/PersonalizedAdsPanel/Card/Continue").GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(Shown("Canvas/PersonalizedAdsPanel"));
  EXPECT_EQ(Recorder().Calls().back(), (game::HostCall{"CheckConsent", {}}));
}

// "scene_12" saves on exit and "MainMenu" does not; both quit after the same delay. At 0.4 seconds
// the application still runs, at 0.6 the request is there.
TEST_F(Connectivity, ExitSavesInAStorySceneAndQuitsHalfASecondLater) {
  for (const auto& [scene, saves] : std::vector<std::pair<std::string, bool>>{{"MainMenu", false}, {"scene_12", true}}) {
    sink->Clear();
    Open("Loading");
    Open(scene);
    // Switched on by hand, since the test needs the exit button and not a lost connection.
    At("Canvas/NoInternetPanel").SetActive(true);
    Frames(1);
    At("Canvas/NoInternetPanel/Card/Exit").GetComponent<engine::Button>()->Press();
    EXPECT_EQ(Logged("...Save progress.."), saves) << scene;
    Wait(0.4F);
    EXPECT_FALSE(Tree().App().QuitRequested()) << scene;
    Wait(0.2F);
    EXPECT_TRUE(Tree().App().QuitRequested()) << scene;
    // A fresh application clears the quit request. Without it the second round would find the
    // request already made before its delay is over.
    Tree().App() = engine::Application{};
  }
}

TEST_F(Connectivity, APlainEditionOffersNoOfflinePlay) {
  // Set before the scenes open, so the panels are built and shown under the changed setting.
  engine::Settings::Current().Override("offerPlayOffline", "false");
  connectivity->GoOffline();
  Open("Loading");
  Open("MainMenu");
  Frames(1);
  EXPECT_TRUE(Shown("Canvas/NoInternetPanel"));
  EXPECT_FALSE(Shown("Canvas/NoInternetPanel/Card/PlayOffline"));
}

// Unlike a late bridge, a late manager removes just its component: the object it sat on is still
// there and is asked for it afterwards.
TEST_F(Connectivity, ASecondManagerRemovesItself) {
  Open("Loading");
  InternetManager* first = InternetManager::Instance();
  engine::SceneObject& extra = Tree().CreateObject("Extra");
  extra.AddComponent<InternetManager>();
  // The surplus component gets a frame in which to remove itself.
  Frames(1);
  EXPECT_EQ(InternetManager::Instance(), first);
  EXPECT_EQ(extra.GetComponent<InternetManager>(), nullptr);
}

}  // namespace
}  // namespace nativetest
