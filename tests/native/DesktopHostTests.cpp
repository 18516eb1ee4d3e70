// The desktop host driven headless: its overlays, with input switched off
// and on around each, analytics lines and notifications.

#include <fstream>
#include <sstream>

#include "NativeFixture.h"
#include "engine/script/LineHelpers.h"
#include "engine/script/ScriptDriver.h"
#include "native/desktop/AnalyticsFile.h"
#include "native/desktop/Notifier.h"

namespace nativetest {
namespace {

using game::HostArgument;
using game::MoxalineCMS;

// Collects two kinds of host event in one list, so the tests can check the order between them and
// not just that they came.
class DesktopHostTest : public NativeTest {
 protected:
  void SetUp() override {
    Open("Loading");
    token_ = MoxalineCMS::OnUserInteraction.Subscribe([this](bool on) { events.push_back(on ? "input on" : "input off"); });
    startToken_ = MoxalineCMS::OnStartAdFinished.Subscribe([this] { events.push_back("start ad over"); });
  }
  // The events belong to the class and the callbacks hold this fixture, so leaving them subscribed
  // would let a later event call into a destroyed object.
  void TearDown() override {
    MoxalineCMS::OnUserInteraction.Unsubscribe(token_);
    MoxalineCMS::OnStartAdFinished.Unsubscribe(startToken_);
  }
  // Puts a desktop host in place of the recording one, with short times that a test can wait out.
  // The tests that read the returned host, such as for its scheduled notifications, use this
  // reference.
  game::DesktopHost& Host(float startAd = 2, float video = 3) {
    game::DesktopHostOptions options;
    options.startAdSeconds = startAd;
    options.videoSeconds = video;
    options.isEU = true;
    options.analyticsFile = analytics_;
    return InstallDesktopHost(std::move(options));
  }
  // Taps the centre of an object as a player would (through the pointer path).
  void Tap(const std::string& path) {
    // Down and up at the same point make one tap. Both are only queued here and take effect in the
    // frame that follows.
    const engine::Vec2 at = At(path).WorldCenter();
    Tree().PushInput(engine::PointerEvent{engine::PointerEvent::Kind::Down, at.x, at.y, 0});
    Tree().PushInput(engine::PointerEvent{engine::PointerEvent::Kind::Up, at.x, at.y, 0});
    Frames(1);
  }

  std::vector<std::string> events;
  // The process id keeps test processes that run side by side from writing to the same file.
  std::filesystem::path analytics_ =
      std::filesystem::temp_directory_path() / ("native-analytics-" + std::to_string(::getpid()) + ".jsonl");

 private:
  int token_ = 0, startToken_ = 0;
};

// The card stands for two seconds: still up after 1.5 seconds, gone after another second. Input
// comes back before the callback, so whoever hears that the start ad is over can already take
// input.
TEST_F(DesktopHostTest, TheStartAdIsACardForItsTimeThenTheCallback) {
  Host(2);
  MoxalineCMS::EnableAds("enable");
  Frames(2);
  EXPECT_TRUE(MoxalineCMS::cmsReady);
  EXPECT_TRUE(Shown("DesktopHost/StartAd"));
  EXPECT_TRUE(Shown("DesktopHost/Blocker"));
  Wait(1.5F);
  EXPECT_TRUE(Shown("DesktopHost/StartAd"));
  // Nothing more than "input off" may have come while the card is up; an early "input on" would
  // open the scene beneath it.
  EXPECT_EQ(events, std::vector<std::string>{"input off"});
  Wait(1);
  EXPECT_FALSE(Shown("DesktopHost/StartAd"));
  EXPECT_FALSE(Shown("DesktopHost/Blocker"));
  EXPECT_EQ(events, (std::vector<std::string>{"input off", "input on", "start ad over"}));
  // A second "enableAds" does not bring the start ad again.
  MoxalineCMS::EnableAds("enable");
  Frames(2);
  EXPECT_FALSE(Shown("DesktopHost/StartAd"));
}

// Both endings give the same input events, since the player must get control back either way. What
// differs is the reward.
TEST_F(DesktopHostTest, AWatchedVideoIsRewardedAndAClosedOneIsNot) {
  Host(2, 3);
  struct Case {
    bool closeEarly;
    std::vector<std::string> events;
    bool rewarded;
  };
  for (const Case& c : {Case{false, {"input off", "input on"}, true}, Case{true, {"input off", "input on"}, false}}) {
    events.clear();
    MoxalineCMS::StartCMSAction("Reward");
    Frames(2);
    ASSERT_TRUE(Shown("DesktopHost/Video"));
    EXPECT_EQ(TextAt("DesktopHost/Video/Countdown"), "3 s");
    EXPECT_EQ(TextAt("DesktopHost/Video/Title"), "Rewarded video");
    if (c.closeEarly) {
      // One second into a video of three, so the close button is tapped well before the reward is
      // due.
      Wait(1);
      Tap("DesktopHost/Video/Close");
    } else {
      Wait(3.1F);
    }
    Frames(1);
    EXPECT_FALSE(Shown("DesktopHost/Video"));
    EXPECT_EQ(events, c.events);
    // A closed video sends no "RewardFinished", so the bridge goes on waiting for one. That is why
    // the watched case comes first: it leaves nothing pending for the next.
    EXPECT_EQ(MoxalineCMS::RewardPending(), !c.rewarded) << c.closeEarly;
    EXPECT_EQ(MoxalineCMS::Instance()->statusText == "Reward finnished Nagrade : 1", c.rewarded);
    // Otherwise the reward text of the watched video would still stand when the closed one is
    // checked.
    MoxalineCMS::Instance()->statusText.clear();
  }
}

TEST_F(DesktopHostTest, TheConsentQuestionIsAnsweredByThePlayer) {
  Host();
  // The two answers differ, so the flag has to change between the rounds and cannot pass on an old
  // value. "Yes" last also shows that a refusal can be taken back.
  for (const auto& [button, allowed] : std::vector<std::pair<std::string, bool>>{{"No", false}, {"Yes", true}}) {
    MoxalineCMS::CheckConsent();
    Frames(2);
    ASSERT_TRUE(Shown("DesktopHost/Consent"));
    Tap("DesktopHost/Consent/" + button);
    Frames(1);
    EXPECT_FALSE(Shown("DesktopHost/Consent"));
    EXPECT_EQ(game::InternetManager::personalizedAds, allowed);
    EXPECT_TRUE(game::InternetManager::isEU);  // the desktop's setting
  }
  EXPECT_EQ(events, (std::vector<std::string>{"input off", "input on", "input off", "input on"}));
}

// The tap on the scene's button has to fail because the overlay is hit instead, and the tap on the
// overlay's own button has to work.
TEST_F(DesktopHostTest, TheOverlayCoversTheSceneAndTakesTheTaps) {
  Host();
  Open("MainMenu");
  MoxalineCMS::CheckConsent();
  Frames(2);
  // The scene's button lies under the blocker: a tap there reaches the overlay, not the scene.
  engine::script::ScriptDriver driver;
  std::ostringstream out;
  engine::script::Context context{Tree(), &Prefs(), sink.get(), out, kStep, {}, [this] { Frames(1); }};
  // "fail-next" turns the result of the following line around: the script counts as passed only if
  // the tap on Canvas/Play does not get through.
  auto lines = driver.Parse("fail-next\ntap Canvas/Play\ntap DesktopHost/Consent/Yes\n", out);
  ASSERT_TRUE(lines);
  EXPECT_EQ(driver.Run(*lines, context), 0) << out.str();
  EXPECT_TRUE(game::InternetManager::personalizedAds);
}

// Both overlays are asked for in the same frame, one second long each. The video may appear only
// after the start ad has closed, so input is switched off and on as two separate pairs and never
// left to overlap.
TEST_F(DesktopHostTest, OverlaysWaitTheirTurn) {
  Host(1, 1);
  MoxalineCMS::EnableAds("enable");
  MoxalineCMS::StartCMSAction("Reward");
  Frames(2);
  EXPECT_TRUE(Shown("DesktopHost/StartAd"));
  EXPECT_FALSE(Shown("DesktopHost/Video"));
  Wait(1.1F);
  Frames(1);
  EXPECT_TRUE(Shown("DesktopHost/Video"));
  Wait(1.2F);
  EXPECT_EQ(events, (std::vector<std::string>{"input off", "input on", "start ad over", "input off", "input on"}));
}

// "Stay" comes first, because a quit request would remain set and hide a wrong answer. Asking
// again also shows that the question can return after it was turned down.
TEST_F(DesktopHostTest, TheExitQuestionLeavesOrStays) {
  Host();
  MoxalineCMS::StartCMSAction("Exit");
  Frames(2);
  Tap("DesktopHost/Exit/Stay");
  EXPECT_FALSE(Tree().App().QuitRequested());
  MoxalineCMS::StartCMSAction("Exit");
  Frames(2);
  Tap("DesktopHost/Exit/Leave");
  EXPECT_TRUE(Tree().App().QuitRequested());
}

TEST_F(DesktopHostTest, AnalyticsEventsAreAppendedAsJsonLines) {
  // The host appends, so lines left by an earlier run would spoil the count.
  std::filesystem::remove(analytics_);
  Host();
  game::GlobalVariables::strMyName = "Mara";
  MoxalineCMS::FlurryEvent("GetReward4");
  // The quotes and the line break need escaping: a raw line break would split the event in two and
  // break the rule of one event per line. The name is replaced before the text reaches the host.
  MoxalineCMS::FlurryEvent("Say \"hi\" Mara\n");
  std::ifstream in(analytics_);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2U);
  // The time is the real one and cannot be known here, so only its surroundings are compared, up
  // to the "Z" that marks UTC.
  EXPECT_TRUE(lines[0].starts_with("{\"time\":\"")) << lines[0];
  EXPECT_TRUE(lines[0].ends_with("Z\",\"event\":\"GetReward4\"}")) << lines[0];
  EXPECT_TRUE(lines[1].ends_with("\"event\":\"Say \\\"hi\\\" (name)\\n\"}")) << lines[1];
  std::filesystem::remove(analytics_);
}

TEST(AnalyticsLine, EscapesWhatJsonNeeds) {
  const auto time = std::chrono::system_clock::time_point{std::chrono::seconds{1565013780}};
  EXPECT_EQ(game::AnalyticsLine("a\\b\x01\xff", time),
            "{\"time\":\"2019-08-05T14:03:00Z\",\"event\":\"a\\\\b\\u0001\xef\xbf\xbd\"}");
}

// The arguments are the text, the delay in seconds and the id by which a notification can be
// cancelled. Due after 2 seconds, the first is still silent at 1.5 and out at 3.5. The second
// would be due at 3 seconds, so by 5.5 its absence shows that the cancelling worked.
TEST_F(DesktopHostTest, NotificationsFireAfterTheirDelayUnlessCancelled) {
  auto& host = Host();
  ASSERT_TRUE(MoxalineCMS::Host().CallMethod({"sendNotification", {"Chapter unlocked.", HostArgument::Integer(2), HostArgument::Integer(1112333)}}));
  ASSERT_TRUE(MoxalineCMS::Host().CallMethod({"sendNotification", {"Back to story!", HostArgument::Integer(3), HostArgument::Integer(1112350)}}));
  EXPECT_EQ(host.Scheduled().size(), 2U);
  ASSERT_TRUE(MoxalineCMS::Host().CallMethod({"cancelNotification", {HostArgument::Integer(1112350)}}));
  Wait(1.5F);
  EXPECT_FALSE(Logged("NOTIFY: \"Chapter unlocked.\""));
  Wait(2);
  EXPECT_TRUE(Logged("NOTIFY: \"Chapter unlocked.\" (id 1112333)"));
  Wait(2);
  // The searched text runs on into the id, the form a fired notification has in the log.
  EXPECT_FALSE(Logged("Back to story!\" (id"));
  // A fired notification leaves the list just as a cancelled one does.
  EXPECT_TRUE(host.Scheduled().empty());
}

TEST_F(DesktopHostTest, CallsItCannotTakeAreRefusedLikeAnActivityWould) {
  Host();
  // Arguments are not converted: a delay given as the text "10" or a consent given as the text
  // "true" is refused, as are a missing id and an unknown method.
  for (const game::HostCall& call : std::vector<game::HostCall>{
           {"sendNotification", {"text", "10", HostArgument::Integer(1)}},  // the delay as a text
           {"cancelNotification", {}},
           {"SetGDPRConsent", {"true"}},
           {"noSuchMethod", {}},
       }) {
    sink->Clear();
    EXPECT_FALSE(MoxalineCMS::Host().CallMethod(call)) << call.method;
  }
}

TEST(DesktopNotifier, WithoutASessionBusNotificationsAreLogged) {
  engine::Log log;
  auto sink = std::make_shared<engine::MemoryLogSink>();
  log.AddSink(sink);
  auto prefs = engine::PreferenceStore::InMemory(log);
  engine::ResourceLoader loader(std::filesystem::temp_directory_path());
  game::GlobalVariables::Attach({log, *prefs, loader});
  const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied, because the pointer from getenv may no longer be valid once the environment changes.
  const std::string keep = saved ? saved : "";
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  auto notifier = game::MakeDesktopNotifier("Story game");
  // Put back at once, before anything is checked, so a failure cannot leave the process without
  // its bus address. The notifier has chosen the log by then and keeps to it in the Show below.
  if (saved) ::setenv("DBUS_SESSION_BUS_ADDRESS", keep.c_str(), 1);
  EXPECT_TRUE(sink->Contains("NOTIFY: no session bus; notifications go to the log"));
  notifier->Show(7, "Back to story!");
  EXPECT_TRUE(sink->Contains("NOTIFY: \"Back to story!\" (id 7)"));
  game::GlobalVariables::Detach();
}

}  // namespace
}  // namespace nativetest

namespace nativetest {
namespace {

// Overlays that could not be built must not hold the boot: the start ad ends at once.
TEST_F(DesktopHostTest, WithoutItsOverlaysTheStartAdEndsAtOnce) {
  // Handed over directly instead of through the fixture's Host(), so this host has no overlays to
  // show.
  MoxalineCMS::SetHost(std::make_unique<game::DesktopHost>(game::DesktopHostOptions{}));
  MoxalineCMS::EnableAds("enable");
  MoxalineCMS::StartCMSAction("Reward");
  Frames(1);
  // No input events may come: without an overlay there is nothing to cover the scene, and
  // switching input off could leave it off.
  EXPECT_EQ(events, std::vector<std::string>{"start ad over"});
  EXPECT_TRUE(MoxalineCMS::cmsReady);
  // The video asked for has to be reported as unavailable, so that the player gets an answer
  // instead of a wait.
  EXPECT_EQ(MoxalineCMS::Instance()->statusText, "Video nije dostupan");
}

}  // namespace
}  // namespace nativetest
