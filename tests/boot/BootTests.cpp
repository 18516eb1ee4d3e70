// The boot in the bundled loading scene: the connectivity gate, the
// start-ad wait, the held background load and what lets it in, the screen's
// sleep timeout, and the start-ad panel with its back key and texts.

#include <utility>
#include <vector>

#include "BootFixture.h"
#include "engine/input/Input.h"
#include "shell/StartAd.h"
#include "shell/StartAdLanguageManager.h"

namespace boottest {
namespace {

using game::StartLoading;
using Stage = StartLoading::Stage;

// The loading screen has two bars: kBar follows the start-ad wait and kSceneBar the background
// load that comes after it.
constexpr const char* kBar = "Canvas/Bars/StartAdBar";
constexpr const char* kSceneBar = "Canvas/Bars/SceneBar";
constexpr const char* kPanel = "Canvas/StartAdPanel";
constexpr const char* kNoInternet = "Canvas/NoInternetPanel";

class Boot : public BootTest {
 protected:
  // Runs the boot until the next scene waits for its activation.
  void ToTheHeldLoad() {
    // Ten seconds is a ceiling, not a wait: Until returns on the first frame that finds callOnce
    // set. By then the scene bar stands at 0.9 and the panel has been shown.
    ASSERT_TRUE(Until([&] { return Controller().callOnce; }, 10)) << "the load never reached 0.9";
  }
  // Takes the host's route, a named message with a text argument, rather than raising the event
  // directly.
  void StartAdOver() { game::MoxalineCMS::ReceiveMessage("OnStartAdCallback", "true"); }
  // Sends one change of the key. A key sent down stays held through later frames until Key(false),
  // which several tests rely on.
  void Key(bool down) { Tree().PushInput(engine::KeyEvent{engine::kKeyBack, "Escape", down}); }
};

TEST_F(Boot, ConnectedTheStartAdBarFillsInAboutItsTimeWithoutThePanel) {
  Override("startAdTime", "2");
  Open("Loading");
  EXPECT_TRUE(game::GlobalVariables::isFirstSceneLoaded);
  EXPECT_FALSE(Shown(kNoInternet));
  EXPECT_EQ(CallsOf("enableAds"), 1);
  EXPECT_EQ(Controller().CurrentStage(), Stage::StartAdWait);
  Wait(1);
  // Over 2 s, half the bar is 60 frames. The tolerance of 0.02 is 0.04 s, a little over two
  // frames, which leaves room for the frame that Open runs.
  EXPECT_NEAR(SliderAt(kBar), 0.5F, 0.02F);
  EXPECT_EQ(SliderAt(kSceneBar), 0);
  Wait(1);
  EXPECT_NEAR(SliderAt(kBar), 1, 0.01F);
  // The stage changes on the frame after the bar is full, so one more is needed.
  Frames(1);
  EXPECT_EQ(Controller().CurrentStage(), Stage::SceneLoad);
  EXPECT_FALSE(Logged("BOOT: no connection"));
}

TEST_F(Boot, OfflineAtFirstThePanelWaitsAndTheStartAdWaitBeginsOnlyOnceConnected) {
  // Must come before Open, whose first frame already meets the gate.
  connectivity->GoOffline();
  Open("Loading");
  EXPECT_TRUE(Shown(kNoInternet));
  EXPECT_TRUE(Shown("Canvas/NoInternetPanel/Card/Exit"));
  Wait(3);
  EXPECT_TRUE(Shown(kNoInternet));
  EXPECT_EQ(CallsOf("enableAds"), 0);
  EXPECT_EQ(SliderAt(kBar), 0);
  EXPECT_EQ(Controller().CurrentStage(), Stage::Gate);

  connectivity->GoOnline("Mon, 05 Aug 2019 14:03:00 GMT");
  int frames = 0;
  // Counts frames by hand to measure how long the panel takes to go; the limit of 120 ends the
  // loop if it never does.
  while (Shown(kNoInternet) && frames < 120) {
    Frames(1);
    ++frames;
  }
  // One second is 60 frames, and one more is allowed for the frame that acts on the result.
  EXPECT_LE(frames, 61) << "the panel must go within a second of the connection";
  EXPECT_EQ(CallsOf("enableAds"), 1);
  // With a start-ad time of 1 s, 0.05 is three frames, so the three seconds spent offline were not
  // counted into the wait.
  EXPECT_LT(SliderAt(kBar), 0.05F);
  EXPECT_EQ(Controller().CurrentStage(), Stage::StartAdWait);
  EXPECT_TRUE(Logged("BOOT: past the connectivity gate"));
}

TEST_F(Boot, PlayingOfflinePassesTheGate) {
  connectivity->GoOffline();
  Open("Loading");
  ASSERT_TRUE(Shown("Canvas/NoInternetPanel/Card/PlayOffline"));
  Press("Canvas/NoInternetPanel/Card/PlayOffline");
  // The connection is still down, so it is the button that opens the gate. The limit of 1.1 s is
  // 66 frames, enough for a gate that looks once a second.
  EXPECT_TRUE(Until([&] { return CallsOf("enableAds") == 1; }, 1.1F));
  EXPECT_FALSE(Shown(kNoInternet));
  EXPECT_TRUE(Logged("INTERNET: playing offline"));
}

TEST_F(Boot, OfflineFromTheStartNeverShowsThePanel) {
  connectivity->GoOffline();
  // Set before Open so that the first look at the gate finds it; the fixture turns it off again
  // for the next test.
  game::InternetManager::PlayOfflineFromStart();
  Open("Loading");
  EXPECT_FALSE(Shown(kNoInternet));
  EXPECT_EQ(CallsOf("enableAds"), 1);
}

TEST_F(Boot, AStartAdReadyDuringTheWaitFillsTheBarAndTheLoadBeginsNext) {
  // With 30 s to go the timer can't be what fills the bar: half a second brings it to about 0.017,
  // below the 0.05 checked here.
  Override("startAdTime", "30");
  Open("Loading");
  Wait(0.5F);
  EXPECT_LT(SliderAt(kBar), 0.05F);
  game::MoxalineCMS::StartAdReadyEvent();
  // The first frame after the notice fills the bar and the second moves on to the load.
  Frames(1);
  EXPECT_EQ(SliderAt(kBar), 1);
  Frames(1);
  EXPECT_EQ(Controller().CurrentStage(), Stage::SceneLoad);
  ASSERT_NE(Controller().asyncOperation, nullptr);
}

TEST_F(Boot, ANoTimeSettingSkipsTheWaitAndTheFieldStandsInForAMissingOne) {
  // Zero is a real value and means no wait, so Open's single frame already reaches the load. It
  // differs from a missing setting, which falls back to the scene's field below.
  Override("startAdTime", "0");
  Open("Loading");
  EXPECT_EQ(Controller().CurrentStage(), Stage::SceneLoad);
  EXPECT_EQ(SliderAt(kBar), 1);
  engine::Settings::Install({});
  EXPECT_EQ(Controller().StartAdSeconds(), 4);  // the scene's field
}

TEST_F(Boot, TheHeldLoadShowsThePanelOnceAndWaitsForTheStartAdToBeOver) {
  Open("Loading");
  ToTheHeldLoad();
  EXPECT_TRUE(Shown(kPanel));
  EXPECT_NEAR(SliderAt(kSceneBar), 0.9F, 0.001F);
  // Shown once: put away, it stays away however long the load waits.
  At(kPanel).SetActive(false);
  // Five seconds is far beyond the 1 s start-ad time, so neither time nor hiding the panel lets
  // the scene in.
  Wait(5);
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_EQ(Tree().ActiveScene().name, "Loading");
  StartAdOver();
  // Six frames at most: the load was ready and waited just for this notice.
  EXPECT_TRUE(Until([&] { return Tree().ActiveScene().name == "MainMenu"; }, 0.1F));
  EXPECT_TRUE(Logged("SCENE: loaded \"MainMenu\""));
}

TEST_F(Boot, AStartAdOverBeforeTheLoadOnlyWakesTheScreenAndALaterOneLetsTheSceneIn) {
  // Any value other than kNeverSleep will do; it shows that the boot gives back what it found and
  // not a fixed default.
  Tree().App().sleepTimeout = 30;
  Override("startAdTime", "2");
  Open("Loading");
  EXPECT_EQ(Tree().App().sleepTimeout, engine::Application::kNeverSleep);
  Wait(0.5F);
  StartAdOver();
  // Checked without running a frame: the message takes effect as it is received.
  EXPECT_EQ(Tree().App().sleepTimeout, 30);
  ToTheHeldLoad();
  // The early notice was not remembered for the load, which is still held after three seconds and
  // needs a second one.
  Wait(3);
  EXPECT_EQ(Tree().ActiveScene().name, "Loading");
  StartAdOver();
  EXPECT_TRUE(Until([&] { return Tree().ActiveScene().name == "MainMenu"; }, 0.1F));
}

TEST_F(Boot, TheSleepTimeoutIsBackOnceTheNextSceneIsInOrTheBootIsLeft) {
  // Both rounds share one tree, so the second also shows that the boot can run again after
  // MainMenu.
  for (bool leftEarly : {false, true}) {
    Tree().App().sleepTimeout = 45;
    Open("Loading");
    EXPECT_EQ(Tree().App().sleepTimeout, engine::Application::kNeverSleep) << leftEarly;
    if (leftEarly) {
      Open("MainMenu");  // the exit button, or a jump elsewhere
    } else {
      ToTheHeldLoad();
      EXPECT_EQ(Tree().App().sleepTimeout, engine::Application::kNeverSleep);
      StartAdOver();
      ASSERT_TRUE(Until([&] { return Tree().ActiveScene().name == "MainMenu"; }, 0.1F));
    }
    EXPECT_EQ(Tree().App().sleepTimeout, 45) << leftEarly;
  }
  // Gone with the loading scene: a late notice reaches nothing.
  EXPECT_FALSE(game::MoxalineCMS::OnStartAdFinished.HasSubscribers());
  EXPECT_FALSE(game::MoxalineCMS::OnStartAdReady.HasSubscribers());
}

TEST_F(Boot, TheBackKeyClosesThePanelOnlyOnceClosingIsAllowed) {
  // The panel shown while the start ad still has its time: closing raises the
  // notice but lets nothing in yet, so the panel stays to be looked at.
  Override("startAdTime", "30");
  Open("Loading");
  At(kPanel).SetActive(true);
  int finished = 0;
  // A subscriber of the test's own counts how often closing is announced.
  const auto token = game::MoxalineCMS::OnStartAdFinished.Subscribe([&] { ++finished; });
  auto& startAd = *At(kPanel).GetComponent<game::StartAd>();
  // The flag is true until the animation allows closing, false while the back key is watched, and
  // true again once the panel has been closed.
  EXPECT_TRUE(startAd.stopCheckingForClose);
  EXPECT_FALSE(Shown("Canvas/StartAdPanel/Card/Close"));
  Key(true);
  Frames(2);
  // The key is let go so that the later press is a new one and not this early one still held.
  Key(false);
  Frames(1);
  EXPECT_EQ(finished, 0);

  // The panel's animation allows closing after a moment, and shows the button.
  ASSERT_TRUE(Until([&] { return !startAd.stopCheckingForClose; }, 2));
  EXPECT_TRUE(Shown("Canvas/StartAdPanel/Card/Close"));
  EXPECT_TRUE(startAd.IsRoutineRunning("WatchBackKey"));
  Key(true);
  Frames(1);
  EXPECT_EQ(finished, 1);
  Frames(3);  // held on: still once, and the watch has stopped
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(startAd.stopCheckingForClose);
  EXPECT_FALSE(startAd.IsRoutineRunning("WatchBackKey"));
  // The event is static and the handler refers to the local counter, so it must not outlive this
  // test.
  game::MoxalineCMS::OnStartAdFinished.Unsubscribe(token);
}

TEST_F(Boot, TheBackKeyOnTheHeldLoadLetsTheSceneIn) {
  Open("Loading");
  ToTheHeldLoad();
  ASSERT_TRUE(Until([&] { return Shown("Canvas/StartAdPanel/Card/Close"); }, 2));
  // The same key as above, but now the load is already held, so the notice that closing raises
  // brings in MainMenu.
  Key(true);
  EXPECT_TRUE(Until([&] { return Tree().ActiveScene().name == "MainMenu"; }, 0.1F));
}

TEST_F(Boot, TheCloseButtonLetsTheSceneIn) {
  Open("Loading");
  ToTheHeldLoad();
  ASSERT_TRUE(Until([&] { return Shown("Canvas/StartAdPanel/Card/Close"); }, 2));
  Press("Canvas/StartAdPanel/Card/Close");
  EXPECT_TRUE(Until([&] { return Tree().ActiveScene().name == "MainMenu"; }, 0.1F));
}

TEST_F(Boot, ThePanelsTextsComeFromTheInterfaceLanguage) {
  Open("Loading");
  ToTheHeldLoad();
  const std::vector<std::pair<const char*, const char*>> texts = {
      {"Canvas/StartAdPanel/Card/Line1/Text", "startAdLine1"},
      {"Canvas/StartAdPanel/Card/Line2/Text", "startAdLine2"},
      {"Canvas/StartAdPanel/Card/Choice1/Text", "startAdChoice1"},
      {"Canvas/StartAdPanel/Card/Choice2/Text", "startAdChoice2"},
  };
  for (const auto& [path, key] : texts) {
    // Each text is checked and then spoilt, so that RefreshTexts has something to put right.
    EXPECT_EQ(TextAt(path), game::StartAdText(key)) << path;
    At(path).GetComponent<engine::Text>()->text = "changed";
  }
  At(kPanel).GetComponent<game::StartAdLanguageManager>()->RefreshTexts();
  for (const auto& [path, key] : texts) EXPECT_EQ(TextAt(path), game::StartAdText(key)) << path;
  // A literal is needed besides the comparisons above: an unknown key comes back as itself, so
  // those would also pass if the translations were missing.
  EXPECT_EQ(TextAt("Canvas/StartAdPanel/Card/Line2/Text"), "Let me help you...");
  EXPECT_EQ(game::StartAdText("noSuchKey"), "noSuchKey");
}

TEST_F(Boot, TheBootReadsTheStoredLanguageBeforeThePanelShows) {
  // Stored before Open, because the boot reads it as the scene starts.
  Prefs().SetString("choosenLanguage", "_ru");
  Open("Loading");
  EXPECT_EQ(game::LanguageManager::chosenLanguage, "_ru");
  ToTheHeldLoad();
  EXPECT_EQ(TextAt("Canvas/StartAdPanel/Card/Line2/Text"), "Давай я тебе помогу...");
}

TEST_F(Boot, WhileTheHostHasTheScreenTheBackKeyIsNotTheGames) {
  Override("startAdTime", "30");
  Open("Loading");
  At(kPanel).SetActive(true);
  auto& startAd = *At(kPanel).GetComponent<game::StartAd>();
  ASSERT_TRUE(Until([&] { return !startAd.stopCheckingForClose; }, 2));
  game::MoxalineCMS::ReceiveMessage("TurnOffUserInteraction", "");
  // The key goes down once and no second event follows, so what closes the panel at the end is the
  // held state, not the press.
  Key(true);
  Frames(2);
  EXPECT_FALSE(startAd.stopCheckingForClose);
  game::MoxalineCMS::ReceiveMessage("TurnOnUserInteraction", "");
  Frames(1);
  EXPECT_TRUE(startAd.stopCheckingForClose);  // still held: now it counts
}

TEST_F(Boot, TheChoicesOpenTheCrossPromotion) {
  Open("Loading");
  ToTheHeldLoad();
  Press("Canvas/StartAdPanel/Card/Choice1");
  // The count is checked again after the second choice: without the setting it must still be 1,
  // with a log line in place of an opened page.
  ASSERT_EQ(Tree().App().OpenedUrls().size(), 1U);
  EXPECT_EQ(Tree().App().OpenedUrls().front(), "https://promo.example.org/next");
  engine::Settings::Install({});
  Press("Canvas/StartAdPanel/Card/Choice2");
  EXPECT_EQ(Tree().App().OpenedUrls().size(), 1U);
  EXPECT_TRUE(Logged("BOOT: no \"crossPromotionLink\" setting; nothing is opened"));
}

TEST_F(Boot, WithoutAConnectivityManagerTheBootSaysSoAndGoesOn) {
  Override("startAdTime", "0");
  // A small scene of fixtures/ with neither a connectivity manager nor a start-ad panel. Each
  // absence is logged, and the boot still holds the load until the start ad is reported over.
  Open("LoadingAlone");
  EXPECT_TRUE(Logged("BOOT: no connectivity manager (InternetManager) in the loading scene"));
  Frames(3);
  EXPECT_EQ(Tree().ActiveScene().name, "LoadingAlone");
  EXPECT_TRUE(Logged("BOOT: no start-ad panel (personalizedAd) to show"));
  game::MoxalineCMS::StartAdFinishedEvent();
  EXPECT_TRUE(Until([&] { return Tree().ActiveScene().name == "MainMenu"; }, 0.1F));
}

TEST_F(Boot, NothingAtBuildIndexOneIsAnErrorNotACrash) {
  // The list is replaced before Open builds the tree and reads it. With one entry, index 0 is
  // Loading and index 1 is empty.
  Write("Scenes/BuildList.xml", "<BuildList><Scene name=\"Loading\"/></BuildList>");
  Override("startAdTime", "0");
  Open("Loading");
  EXPECT_EQ(Controller().CurrentStage(), Stage::Failed);
  EXPECT_TRUE(Logged("BOOT: nothing to load at build index 1"));
  // A notice after the failure has no load to let in, so the loading scene stays.
  StartAdOver();
  Frames(2);
  EXPECT_EQ(Tree().ActiveScene().name, "Loading");
}

}  // namespace
}  // namespace boottest
