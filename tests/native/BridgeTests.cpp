// The bridge's operations (status texts and host calls), its lifetime across
// scene loads, consent, analytics privacy and the reward flow.

#include "NativeFixture.h"
#include "native/AndroidExtension.h"
#include "native/AnalyticsPrivacy.h"
#include "platform/dates/DateTime.h"

namespace nativetest {
namespace {

using game::HostArgument;
using game::HostCall;
using game::MoxalineCMS;

// Gives the bridge tests an open "Loading" scene, which brings the bridge object. Status()
// dereferences Instance() without a check, so it may be used only while that object exists.
class Bridge : public NativeTest {
 protected:
  void SetUp() override { Open("Loading"); }
  std::string Status() { return MoxalineCMS::Instance()->statusText; }
  // Calls back() on the recorded list, which is undefined for an empty list: a test must have made
  // a host call first, or assert that there is one.
  const HostCall& LastCall() { return Recorder().Calls().back(); }
};

struct OperationCase {
  std::string label;
  // Held as a closure so that a row can pick any operation with its own arguments. It runs in the
  // test body, after SetUp has opened the scene, not when the table is built.
  std::function<void()> run;
  HostCall call;
  std::string status;  // empty: the status is not checked
  // False does not skip the check. It demands that the status text is absent from the log, as for
  // the rows that pass integer ids. The field counts only when status is not empty.
  bool logged = true;
};

class Operations : public Bridge, public ::testing::WithParamInterface<OperationCase> {};

// Runs one row and compares the last host call as a whole, method name and arguments together,
// then the status text and whether that text was logged.
TEST_P(Operations, CallTheHostAndSetTheirStatus) {
  const OperationCase& c = GetParam();
  c.run();
  // An assertion rather than an expectation, because LastCall() on the next line must not run on
  // an empty list.
  ASSERT_FALSE(Recorder().Calls().empty());
  EXPECT_EQ(LastCall(), c.call);
  if (!c.status.empty()) {
    EXPECT_EQ(Status(), c.status);
    EXPECT_EQ(Logged(c.status), c.logged);
  }
}

// The method names and texts are compared letter for letter, so their spelling is part of the
// contract with the host. Ids given as integers cross as texts: IsVideoReady(3) sends "3", not an
// integer argument. The label becomes the end of the test's name, so it has to be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, Operations,
    ::testing::Values(
        OperationCase{"StartCMSAction", [] { MoxalineCMS::StartCMSAction("Click"); }, {"startAction", {"Click"}},
                      "Kliknut je StartCMSAction za Click"},
        OperationCase{"ShowAd", [] { MoxalineCMS::ShowAd("Video"); }, {"startAction", {"Video"}}, ""},
        OperationCase{"EnableAds", [] { MoxalineCMS::EnableAds("enable"); }, {"enableAds", {"enable"}},
                      "Poslata pruka za ukljucivanje reklama enable"},
        OperationCase{"CheckConsent", [] { MoxalineCMS::CheckConsent(); }, {"CheckConsent", {}}, ""},
        OperationCase{"ToggledGDPR", [] { MoxalineCMS::ToggledGDPR(true); },
                      {"SetGDPRConsent", {HostArgument::Boolean(true)}}, ""},
        OperationCase{"StartAd", [] { MoxalineCMS::StartAd("Start"); }, {"startAd", {"Start"}},
                      "Kliknut je StartCMSAction za Start"},
        OperationCase{"ShowBannerName", [] { MoxalineCMS::ShowBanner("top"); }, {"showBanner", {"top"}},
                      "Kliknut je ShowBanner"},
        OperationCase{"ShowBannerId", [] { MoxalineCMS::ShowBanner(5); }, {"showBanner", {}}, "Kliknut je ShowBanner",
                      false},
        OperationCase{"HideBanner", [] { MoxalineCMS::HideBanner(); }, {"hideBanner", {}}, "Kliknut je HideBanner"},
        OperationCase{"IsActionLoaded", [] { MoxalineCMS::IsActionLoaded("reward"); }, {"isActionLoaded", {"reward"}},
                      "Kliknut je isActionLoaded za ID reward"},
        OperationCase{"GetCurrentTime", [] { MoxalineCMS::GetCurrentTimeFromServer(); },
                      {"getCurrentTimeFromServer", {}}, "Kliknuto je GetCurrentTimeFromServer"},
        OperationCase{"CheckIfConsent", [] { MoxalineCMS::CheckIfConsent(); }, {"CheckIfConsent", {}}, ""},
        OperationCase{"GetValueByName", [] { MoxalineCMS::GetValueFromServer("opt", "val"); },
                      {"getValue", {"opt", "val"}},
                      "Kliknut je GetValueFromServer sa optionName-om: : opt valueName-om: val"},
        OperationCase{"GetValueWithValues", [] { MoxalineCMS::GetValueFromServerWithValues(10, 83); },
                      {"getValueFromServer", {"10", "83"}},
                      "Kliknut je GetValueFromServer sa optionID-jem: 10 , i fieldID-jem: 83", false},
        OperationCase{"IsVideoReady", [] { MoxalineCMS::IsVideoReady(3); }, {"isVideoReady", {"3"}},
                      "Kliknut je isVideoReady za ID 3", false},
        OperationCase{"IsInterstitialReady", [] { MoxalineCMS::IsInterstitialReady(4); },
                      {"IsInterstitialReady", {"4"}}, "Kliknut je IsInterstitialReady za ID 4", false},
        OperationCase{"ShowInterstitial", [] { MoxalineCMS::ShowMoxalineCMSInterstial(9); },
                      {"ShowMoxalineCMSInterstitial", {"9"}}, "Kliknut je ShowInterstial/VideoAd sa ID-jem: 9", false},
        OperationCase{"GetNativeAdID", [] { MoxalineCMS::GetNativeAdID(); }, {"getNativeId", {}}, ""},
        OperationCase{"LoadFbVideo", [] { MoxalineCMS::LoadFbVideo("57b"); }, {"LoadFbVideo", {}}, ""}),
    [](const auto& info) { return info.param.label; });

// GetValueFromServer() without arguments takes its ids from the two setters, so they have to be
// called before it. The values are kept as texts, 12 as "12", and go to the host in that form,
// option first and field second.
TEST_F(Bridge, StoredIdsGoToTheValueRequest) {
  MoxalineCMS::SetOptionID(12);
  MoxalineCMS::SetFieldID(100);
  MoxalineCMS::GetValueFromServer();
  EXPECT_EQ(LastCall(), (HostCall{"getValueFromServer", {"12", "100"}}));
  EXPECT_EQ(MoxalineCMS::Instance()->optionID, "12");
}

// The extension hands its argument on in the kind it was given: 42 arrives as an integer and false
// as a boolean, where the bridge's own id requests send texts.
TEST_F(Bridge, AndroidExtensionPassesTextsAndIntegers) {
  EXPECT_TRUE(game::AndroidExtension::CallMethod("plain"));
  EXPECT_TRUE(game::AndroidExtension::CallMethod("text", "hello"));
  EXPECT_TRUE(game::AndroidExtension::CallMethod("number", 42));
  EXPECT_TRUE(game::AndroidExtension::CallMethod("flag", HostArgument::Boolean(false)));
  const std::vector<HostCall> expected{{"plain", {}},
                                       {"text", {"hello"}},
                                       {"number", {HostArgument::Integer(42)}},
                                       {"flag", {HostArgument::Boolean(false)}}};
  // Compares the whole list, so a wrong order or one extra call fails as well as a wrong argument.
  EXPECT_EQ(Recorder().Calls(), expected);
  EXPECT_TRUE(Logged("HOST: number(42)"));
}

// The host receives the negation while the preference keeps the toggle itself: ToggledCCPA(true)
// sends false and stores "True". A reader of the key must not take it for the value the host was
// given. The GDPR toggle is sent unchanged.
TEST_F(Bridge, CcpaTogglePassesTheOppositeAndStoresTheToggle) {
  EXPECT_TRUE(MoxalineCMS::ToggledCCPA(true));
  EXPECT_EQ(LastCall(), (HostCall{"SetCCPAConsent", {HostArgument::Boolean(false)}}));
  EXPECT_EQ(Prefs().GetString("CCPA"), "True");
  EXPECT_TRUE(MoxalineCMS::ToggledGDPR(false));
  EXPECT_FALSE(Prefs().HasKey("GDPR"));  // the host reports GDPR back with "SetGDPR"
}

// Refuses whatever it is asked. The false result is how the bridge learns that a call did not
// arrive.
class UnreachableHost final : public game::NativeHost {
 public:
  bool CallMethod(const HostCall&) override { return false; }
};

TEST_F(Bridge, AHostThatCannotBeReachedIsReportedAndStoresNothing) {
  // The bridge takes ownership of the new host, which replaces the recording one. From here on the
  // test looks at results, preferences and the log, not at recorded calls.
  MoxalineCMS::SetHost(std::make_unique<UnreachableHost>());
  EXPECT_FALSE(MoxalineCMS::ToggledCCPA(true));
  EXPECT_FALSE(MoxalineCMS::ToggledGDPR(true));
  // The key may be written only after the host has accepted the call. Storing first would leave a
  // choice on record that the host never received.
  EXPECT_FALSE(Prefs().HasKey("CCPA"));
  // The failure of an action is checked through the log, where it has to appear at error level.
  MoxalineCMS::StartCMSAction("Reward");
  EXPECT_TRUE(sink->Contains(engine::LogLevel::Error, "Error Contacting Android!"));
}

// The same pointer before and after the second Open shows that the object itself survived the
// load, not that a new one took its place. The message at the end proves that it still receives.
TEST_F(Bridge, TheObjectIsNamedForTheHostAndKeptAcrossLoads) {
  MoxalineCMS* bridge = MoxalineCMS::Instance();
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->Object().Name(), "MoxalineCMS");
  Open("MainMenu");
  EXPECT_EQ(MoxalineCMS::Instance(), bridge);
  EXPECT_TRUE(MoxalineCMS::ReceiveMessage("onCMSReady", "true"));
}

// "SecondBridge" brings a bridge of its own on the object "LateBridge". The earlier one has to
// win, because pointers to it and its state are already in use.
TEST_F(Bridge, ALaterSceneBridgeDestroysItselfAndTheFirstKeepsReceiving) {
  MoxalineCMS* first = MoxalineCMS::Instance();
  Open("SecondBridge");
  EXPECT_EQ(Tree().FindAll<MoxalineCMS>().size(), 1U);
  EXPECT_EQ(MoxalineCMS::Instance(), first);
  // The late bridge takes its whole object with it, not just the component.
  EXPECT_EQ(Tree().Find("LateBridge"), nullptr);
  EXPECT_TRUE(MoxalineCMS::ReceiveMessage("BannerAlert", "Ready"));
  // Read through the old pointer, so the message must have reached the first bridge and not a
  // newcomer.
  EXPECT_EQ(first->statusText, "Banner ready!");
}

// Uses no fixture, since the fixture's scene would bring a bridge. The log, preferences and loader
// are therefore built by hand and attached, and Detach has to come before these locals go out of
// scope.
TEST(BridgeWithoutObject, MessagesAreDroppedWithALine) {
  engine::Log log;
  auto sink = std::make_shared<engine::MemoryLogSink>();
  log.AddSink(sink);
  auto prefs = engine::PreferenceStore::InMemory(log);
  engine::ResourceLoader loader(std::filesystem::temp_directory_path());
  game::GlobalVariables::Attach({log, *prefs, loader});
  EXPECT_FALSE(MoxalineCMS::ReceiveMessage("onCMSReady", "true"));
  EXPECT_TRUE(sink->Contains("HOST: no MoxalineCMS object to receive \"onCMSReady\"; dropped"));
  // cmsReady belongs to the class and not to an object, so a dropped message could still have
  // changed it. The check also relies on it being false when the test starts.
  EXPECT_FALSE(MoxalineCMS::cmsReady);
  game::GlobalVariables::Detach();
}

// ---------------------------------------------------------------- analytics privacy

TEST(AnalyticsPrivacy, ThePlayersNameNeverRidesAlong) {
  struct Case {
    // The event as the game gives it, the player's name, and the text that may leave the game.
    std::string event, name, sent;
  };
  // The name is replaced where it stands as a word of its own. A "|", a "_", a space or an end of
  // the text bounds a word, a letter does not, so "Marathon" stays. The search goes on after a
  // hit, as "Mara Mara" shows, and an empty name replaces nothing. "Čedomir" begins with a letter
  // of two bytes in UTF-8 and must still be found whole.
  for (const Case& c : std::vector<Case>{
           {"StortyItem|scene|Mara|item|2", "Mara", "StortyItem|scene|(name)|item|2"},
           {"Hello_Mara", "Mara", "Hello_(name)"},
           {"Mara", "Mara", "(name)"},
           {"Mara Mara", "Mara", "(name) (name)"},
           {"GetReward4", "Reward", "GetReward4"},  // inside a word it is not the name
           {"Marathon|1", "Mara", "Marathon|1"},
           {"Promotion_Orchid", "", "Promotion_Orchid"},
           {"Čedomir|x", "Čedomir", "(name)|x"},
       })
    EXPECT_EQ(game::WithoutPlayerName(c.event, c.name), c.sent) << c.event;
}

// The name comes from strMyName, so it has to be set before the event. The replacement must happen
// ahead of both the host call and the logging, otherwise the log would still carry the name; the
// loop therefore looks through each line in the sink.
TEST_F(Bridge, AnalyticsEventsAndTheirLogLeaveTheNameOut) {
  game::GlobalVariables::strMyName = "Mara";
  MoxalineCMS::FlurryEvent("Chat|Mara|3");
  EXPECT_EQ(LastCall(), (HostCall{"flurryAnalytics", {"Chat|(name)|3"}}));
  for (const auto& line : sink->Lines()) EXPECT_EQ(line.text.find("Mara"), std::string::npos) << line.text;
}

// ---------------------------------------------------------------- the reward flow

class PreviewStandIn final : public game::RewardTarget {
 public:
  // An empty optional means that no chapter is selected, which the reward flow has to accept as an
  // answer.
  std::optional<int> SelectedChapterNumber() const override { return chapter; }
  // Counts instead of drawing, so a test can tell whether the reward flow reached the point of
  // refreshing the preview.
  void ShowSelectedAgain() override { ++redraws; }
  std::optional<int> chapter;
  int redraws = 0;
};

// Selects chapter 4 and stores an unlock moment for it, the state in which a reward counts. The
// chapter number ends both keys: "Chapter_4" holds the moment and "AdsWatched_4" the number of
// videos.
class Reward : public Bridge {
 protected:
  void SetUp() override {
    Bridge::SetUp();
    preview.chapter = 4;
    // The bridge is given just an address, so the target has to live as long as rewards can
    // arrive. As a member of the fixture it outlasts the test body.
    MoxalineCMS::rewardTarget = &preview;
    Prefs().SetString("Chapter_4", platform::FormatStoredMoment(kUnlock));
  }
  // One rewarded video, started by the game and finished by the host.
  void Watch(const std::string& amount = "100") {
    // Has to come first: it marks a rewarded video as running, and a "RewardFinished" without that
    // mark is turned away.
    MoxalineCMS::StartCMSAction("Reward");
    MoxalineCMS::ReceiveMessage("RewardFinished", amount);
  }
  std::string Unlock() { return Prefs().GetString("Chapter_4"); }
  // Counts calls that equal the whole expected call. Each comparison adds 1 or 0, so an event with
  // a longer or shorter name does not count.
  int Flurries(const std::string& event) {
    int n = 0;
    for (const HostCall& call : Recorder().Calls()) n += call == HostCall{"flurryAnalytics", {event}};
    return n;
  }

  // A fixed moment, so the expected results do not depend on the day the tests run.
  static constexpr platform::Moment kUnlock = platform::Moment{std::chrono::seconds{1565013780}};  // 2019-08-05 14:03
  PreviewStandIn preview;
};

// The counter goes 1, 2 and then -1, and at that third step the unlock moves from 5 August 14:03
// to 4 August 14:03. The value -1 marks the reduction as spent.
TEST_F(Reward, TheThirdVideoMovesTheUnlockOneDayEarlierOnce) {
  const std::string before = Unlock();
  Watch();
  EXPECT_EQ(Prefs().GetInt("AdsWatched_4"), 1);
  Watch();
  EXPECT_EQ(Prefs().GetInt("AdsWatched_4"), 2);
  // Two videos leave the moment untouched; nothing is taken off in part.
  EXPECT_EQ(Unlock(), before);
  Watch();
  EXPECT_EQ(Prefs().GetInt("AdsWatched_4"), -1);
  EXPECT_EQ(Unlock(), platform::FormatStoredMoment(kUnlock - std::chrono::hours{24}));
  EXPECT_EQ(Flurries("RecivedReward5"), 1);
  // Each of the three counted videos redraws the preview, not just the one that moves the unlock.
  EXPECT_EQ(preview.redraws, 3);
  EXPECT_EQ(Status(), "Reward finnished Nagrade : 100");
  const std::string moved = Unlock();
  Watch();
  // A fourth video must leave -1 alone. Counting on from it would lead to a second reduction some
  // videos later.
  EXPECT_EQ(Prefs().GetInt("AdsWatched_4"), -1);
  EXPECT_EQ(Unlock(), moved);
  EXPECT_EQ(Flurries("RecivedReward5"), 1);
}

// The first delivery uses up the running video, so the two repeats find none and are logged and
// dropped. Counting them would bring the counter to 3 and move the unlock after a single video.
TEST_F(Reward, ARepeatedDeliveryCountsOnce) {
  MoxalineCMS::StartCMSAction("Reward");
  for (int i = 0; i < 3; ++i) MoxalineCMS::ReceiveMessage("RewardFinished", "100");
  EXPECT_EQ(Prefs().GetInt("AdsWatched_4"), 1);
  EXPECT_TRUE(Logged("with no rewarded video running"));
  // Two more real videos make three: the reduction comes once, a day, no more.
  Watch();
  Watch();
  // The Watch() before this has already used up its video, so these four deliveries are all
  // surplus.
  for (int i = 0; i < 4; ++i) MoxalineCMS::ReceiveMessage("RewardFinished", "100");
  // One day off, not two, although eight deliveries came in for three videos.
  EXPECT_EQ(Unlock(), platform::FormatStoredMoment(kUnlock - std::chrono::hours{24}));
  EXPECT_EQ(Flurries("RecivedReward5"), 1);
}

// An empty amount still ends the video: the status is set and nothing stays pending. It earns
// nothing, so the preferences must equal the snapshot taken before, with no counter key added.
TEST_F(Reward, AnEmptyRewardChangesNoKey) {
  const auto keys = Prefs().Entries();
  Watch("");
  EXPECT_EQ(Prefs().Entries(), keys);
  EXPECT_EQ(Status(), "Reward finnished ");
  EXPECT_FALSE(MoxalineCMS::RewardPending());
}

// Each case breaks one condition of the reward flow and names the log line that has to explain the
// refusal.
TEST_F(Reward, CountsOnlyForAChapterThatWaits) {
  struct Case {
    std::string label;
    std::function<void()> arrange;
    std::string logged;
  };
  // A counter is checked for kind as well as range: the text "2" is refused although it looks like
  // a valid count, and so is the integer 7. A refused counter is left as found, neither repaired
  // nor deleted.
  const std::vector<Case> cases{
      {"no selection", [this] { preview.chapter.reset(); }, "no chapter is selected"},
      {"an early chapter", [this] { preview.chapter = 2; }, "chapter 2 never waits"},
      {"no unlock moment", [this] { Prefs().DeleteKey("Chapter_4"); }, "holds no readable unlock moment"},
      {"an unreadable moment", [this] { Prefs().SetString("Chapter_4", "soon"); },
       "holds no readable unlock moment"},
      {"a counter of another kind", [this] { Prefs().SetString("AdsWatched_4", "2"); },
       "a value the reward flow never writes"},
      {"a counter out of range", [this] { Prefs().SetInt("AdsWatched_4", 7); },
       "a value the reward flow never writes"},
  };
  for (const Case& c : cases) {
    // Back to a valid state, because the first two cases change the selection and the others
    // change keys. The case's own change follows, and the snapshot comes after that, so a
    // difference can come only from the reward.
    preview.chapter = 4;
    Prefs().DeleteAll();
    Prefs().SetString("Chapter_4", platform::FormatStoredMoment(kUnlock));
    c.arrange();
    const auto keys = Prefs().Entries();
    // Several cases expect the same text, so a line left from the case before would make the next
    // one pass wrongly.
    sink->Clear();
    Watch();
    EXPECT_EQ(Prefs().Entries(), keys) << c.label;
    EXPECT_TRUE(Logged(c.logged)) << c.label;
    // The count is not reset between cases: it has to stay 0 through the whole loop.
    EXPECT_EQ(preview.redraws, 0) << c.label;
  }
}

// Needs no StartCMSAction before it: the one call leads to a counted video.
TEST_F(Reward, TheTestRewardCountsAsAWatchedVideo) {
  MoxalineCMS::TestReward();
  EXPECT_EQ(Prefs().GetInt("AdsWatched_4"), 1);
}

}  // namespace
}  // namespace nativetest
