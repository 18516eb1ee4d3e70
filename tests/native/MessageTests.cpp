// Host messages by name: what each one does, and that a text that does not
// fit its layout, or a name that is not a message, changes nothing.

#include "NativeFixture.h"

namespace nativetest {
namespace {

// Records what the host events raise, in order and as short texts such as "input:false", so that a
// test can compare one list or demand that it is empty.
class Messages : public NativeTest {
 protected:
  void SetUp() override {
    Open("Loading");
    // The three events carry the same kind of value and can share one callback, which tells them
    // apart by the address of the event.
    for (auto* event : {&game::MoxalineCMS::OnUserInteraction, &game::MoxalineCMS::OnIsEU,
                        &game::MoxalineCMS::OnPersonalizedAdsAnswer})
      tokens_.push_back({event, event->Subscribe([this, event](bool value) {
                           raised.push_back(std::string(event == &game::MoxalineCMS::OnIsEU ? "eu"
                                                        : event == &game::MoxalineCMS::OnUserInteraction
                                                            ? "input"
                                                            : "consent") +
                                            (value ? ":true" : ":false"));
                         })});
    startAdToken_ = game::MoxalineCMS::OnStartAdFinished.Subscribe([this] { raised.push_back("startAdFinished"); });
  }
  void TearDown() override {
    // A token means something only to the event that gave it out, which is why the two are stored
    // as pairs.
    for (auto& [event, token] : tokens_) event->Unsubscribe(token);
    game::MoxalineCMS::OnStartAdFinished.Unsubscribe(startAdToken_);
  }
  std::string Status() { return game::MoxalineCMS::Instance()->statusText; }

  std::vector<std::string> raised;

 private:
  std::vector<std::pair<game::HostEvent<bool>*, int>> tokens_;
  int startAdToken_ = 0;
};

// The result says that a message was understood, not what it said: "false" for onCMSReady also
// returns true, and it takes the ready state back.
TEST_F(Messages, GoodMessagesTakeEffect) {
  EXPECT_TRUE(game::MoxalineCMS::ReceiveMessage("onCMSReady", "true"));
  EXPECT_TRUE(game::MoxalineCMS::cmsReady);
  EXPECT_TRUE(Logged("CMS je inicijalizovan :)"));
  EXPECT_TRUE(game::MoxalineCMS::ReceiveMessage("onCMSReady", "false"));
  EXPECT_FALSE(game::MoxalineCMS::cmsReady);

  // This text is not split into fields, so the "#" does no harm and the start ad counts as over
  // whatever the text says.
  EXPECT_TRUE(game::MoxalineCMS::ReceiveMessage("OnStartAdCallback", "closed#by player"));
  EXPECT_TRUE(game::MoxalineCMS::ReceiveMessage("IsEU", "true"));
  EXPECT_TRUE(game::MoxalineCMS::ReceiveMessage("OnConsentCallback", "false"));
  EXPECT_TRUE(game::MoxalineCMS::ReceiveMessage("TurnOffUserInteraction", ""));
  EXPECT_TRUE(game::MoxalineCMS::ReceiveMessage("TurnOnUserInteraction", ""));
  const std::vector<std::string> expected{"startAdFinished", "eu:true", "consent:false", "input:false", "input:true"};
  // Compares the full list in order. The two onCMSReady messages before it must therefore have
  // raised none of these events.
  EXPECT_EQ(raised, expected);
  // The connectivity manager keeps the answers.
  EXPECT_TRUE(game::InternetManager::isEU);
  EXPECT_FALSE(game::InternetManager::personalizedAds);

  EXPECT_TRUE(game::MoxalineCMS::ReceiveMessage("BannerAlert", "Ready"));
  EXPECT_TRUE(game::MoxalineCMS::bannerReady);
  EXPECT_TRUE(game::MoxalineCMS::ReceiveMessage("NativeAdsResults", "placement-7"));
  EXPECT_EQ(game::MoxalineCMS::nativePlacmentID, "placement-7");
  EXPECT_TRUE(game::MoxalineCMS::ReceiveMessage("SetGDPR", "False"));
  // The text is stored as it came, capital letter included, and not turned into a boolean.
  EXPECT_EQ(Prefs().GetString("GDPR"), "False");
  EXPECT_TRUE(game::MoxalineCMS::ReceiveMessage("SetCCPA", "True"));
  EXPECT_EQ(Prefs().GetString("CCPA"), "True");
  EXPECT_TRUE(Logged("CCPA: Postavljam playerpref na True"));
}

// One accepted message and the exact status it has to leave. The same name may appear with several
// texts, since the status depends on both.
struct StatusCase {
  std::string name;
  std::string text;
  std::string status;
};

class MessageStatus : public Messages, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(MessageStatus, SetsTheStatusText) {
  // If the message were refused, the status would be left from something else and comparing it
  // would say nothing.
  ASSERT_TRUE(game::MoxalineCMS::ReceiveMessage(GetParam().name, GetParam().text));
  EXPECT_EQ(Status(), GetParam().status);
}

// The server's time comes day first and is shown month first: 05.08.2019 becomes 08/05/2019. For
// ReturnedValueFromServer the pair of option and field decides the wording: 12 with 100 gives one
// form, 10 with 83 another.
INSTANTIATE_TEST_SUITE_P(
    Table, MessageStatus,
    ::testing::Values(
        StatusCase{"VideoADAlert", "Ready", "VIDEO IS READY"},
        StatusCase{"VideoADAlert", "Reward", "Dobio si nagradu od XXX coin-a"},
        StatusCase{"BannerAlert", "Unavailable", "Banner unavailable!"},
        StatusCase{"InterstitialStatus", "NotReady#12", "Interstitial sa ID-jem: 12 nije dostupan"},
        StatusCase{"ValueFromServer", "dailyReward#coins#5", "Procitana vrednost za option:dailyReward i field:coins sa servera je: 5"},
        StatusCase{"ReturnedValueFromServer", "7#12#100", "7 , optionID: 12 , fieldID: 100"},
        StatusCase{"ReturnedValueFromServer", "3#10#83", "Procitana vrednost 1 sa servera je: 3 , za optionID: 10 , za fieldID: 83"},
        StatusCase{"isActionLoadedResult", "NotReady#reward", "No video available"},
        StatusCase{"isActionLoadedResult", "Ready#banner", "Action sa imenom: banner je dostupan"},
        StatusCase{"CurrentTime", "05.08.2019 14:03:00", "Trenutno vreme na serveru je: 08/05/2019 14:03:00"}));

// 12 and 83 each occur in a listed pair, but not together. The message is well formed and so
// returns true, yet the status has to stay as it was.
TEST_F(Messages, AnUnlistedValuePairRecordsNothing) {
  game::MoxalineCMS::Instance()->statusText = "before";
  ASSERT_TRUE(game::MoxalineCMS::ReceiveMessage("ReturnedValueFromServer", "7#12#83"));
  EXPECT_EQ(Status(), "before");
}

// The bridge answers this message by itself with a call to the host. The asked placement is
// "reward" in small letters, the started action "Reward".
TEST_F(Messages, AReadyRewardPlacementStartsTheRewardAction) {
  ASSERT_TRUE(game::MoxalineCMS::ReceiveMessage("isActionLoadedResult", "Ready#reward"));
  ASSERT_FALSE(Recorder().Calls().empty());
  EXPECT_EQ(Recorder().Calls().back(), (game::HostCall{"startAction", {"Reward"}}));
}

struct BadMessage {
  std::string name;
  std::string text;
  // Matched as the beginning of the reason, so a row may give a shortened text where the full line
  // says more.
  std::string reason;  // part of the logged line
};

class BadMessages : public Messages, public ::testing::WithParamInterface<BadMessage> {};

// Takes a snapshot of what a message could touch, sends the bad one and compares: preferences,
// status, raised events, host calls and the flags kept by the classes.
TEST_P(BadMessages, AreIgnoredWithALoggedLineAndChangeNothing) {
  game::MoxalineCMS::Instance()->statusText = "before";
  // Gives the store an entry, so a bad SetGDPR that overwrote or erased it would show as a
  // difference.
  Prefs().SetString("GDPR", "True");
  const auto keys = Prefs().Entries();
  const auto calls = Recorder().Calls().size();

  EXPECT_FALSE(game::MoxalineCMS::ReceiveMessage(GetParam().name, GetParam().text));

  EXPECT_TRUE(Logged("HOST: \"" + GetParam().name + "\" ignored: " + GetParam().reason)) << GetParam().name;
  EXPECT_EQ(Prefs().Entries(), keys);
  EXPECT_EQ(Status(), "before");
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(Recorder().Calls().size(), calls);
  // These flags have to be at their starting values before the message, as nothing in this test
  // sets them.
  EXPECT_FALSE(game::MoxalineCMS::cmsReady);
  EXPECT_FALSE(game::MoxalineCMS::bannerReady);
  EXPECT_EQ(game::MoxalineCMS::nativePlacmentID, "null");
  EXPECT_FALSE(game::InternetManager::isEU);
}

// The number of fields is checked as well as their content, and an empty text counts as one empty
// field. Matching is strict: "True" is no consent answer, "1e2" no whole number, a trailing space
// spoils a time, and 31.02.2019 has the right layout but is no date. The reward rows come with no
// video running and are still refused for their text, so the text is checked first.
INSTANTIATE_TEST_SUITE_P(
    EveryMessage, BadMessages,
    ::testing::Values(
        BadMessage{"onCMSReady", "yes", "expected \"true\" or \"false\""},
        BadMessage{"onCMSReady", "true#extra", "expected 1 field, got 2"},
        BadMessage{"OnConsentCallback", "True", "expected \"true\" or \"false\""},
        BadMessage{"OnConsentCallback", "", "expected \"true\" or \"false\""},
        BadMessage{"IsEU", "true#1", "expected 1 field, got 2"},
        BadMessage{"RewardFinished", "lots", "the reward amount is not a whole number"},
        BadMessage{"RewardFinished", "-5", "the reward amount is not above 0"},
        BadMessage{"RewardFinished", "10#20", "expected 1 field, got 2"},
        BadMessage{"isActionLoadedResult", "Ready", "expected 2 fields separated by \"#\", got 1"},
        BadMessage{"isActionLoadedResult", "Ready#reward#again", "expected 2 fields separated by \"#\", got 3"},
        BadMessage{"isActionLoadedResult", "Maybe#reward", "the status is neither"},
        BadMessage{"isActionLoadedResult", "Ready#", "the placement is empty"},
        BadMessage{"BannerAlert", "Shown", "expected \"Ready\" or \"Unavailable\""},
        BadMessage{"BannerAlert", "Ready#1", "expected 1 field, got 2"},
        BadMessage{"VideoADAlert", "Paused", "not a video status"},
        BadMessage{"InterstitialStatus", "Ready", "expected 2 fields separated by \"#\", got 1"},
        BadMessage{"InterstitialStatus", "Ready#twelve", "the id is not a whole number"},
        BadMessage{"ValueFromServer", "dailyReward#5", "expected 3 fields separated by \"#\", got 2"},
        BadMessage{"ReturnedValueFromServer", "7#12", "expected 3 fields separated by \"#\", got 2"},
        BadMessage{"ReturnedValueFromServer", "7#x#100", "the option id is not a whole number"},
        BadMessage{"ReturnedValueFromServer", "7#12#1e2", "the field id is not a whole number"},
        BadMessage{"CurrentTime", "2019-08-05 14:03:00", "the time is not \"dd.MM.yyyy HH:mm:ss\""},
        BadMessage{"CurrentTime", "31.02.2019 14:03:00", "the time is not"},
        BadMessage{"CurrentTime", "05.08.2019 14:03:00 ", "the time is not"},
        BadMessage{"NativeAdsResults", "a#b", "expected 1 field, got 2"},
        BadMessage{"SetGDPR", "", "the consent text is empty"},
        BadMessage{"SetCCPA", "True#False", "expected 1 field, got 2"},
        BadMessage{"SetGDPR", "Tr\xff", "the text is not UTF-8"},
        BadMessage{"TurnOffUserInteraction", "now", "it takes no text"},
        BadMessage{"TurnOnUserInteraction", "now", "it takes no text"},
        BadMessage{"OnStartAdCallback", "\xc3", "the text is not UTF-8"}));

// Several of these are real operations of the bridge, so a lookup by method name would find them.
// Messages must go through their own table, in which case matters too: "rewardfinished" is not
// "RewardFinished".
TEST_F(Messages, NamesOutsideTheTableReachNothing) {
  const auto keys = Prefs().Entries();
  for (const char* name : {"CheckConsent", "ResetPreferences", "StartCMSAction", "ToggledCCPA", "Awake", "OnDestroy",
                           "TestReward", "rewardfinished", "", "Quit"}) {
    // Cleared for each name, since the same line is expected every time and an old one would
    // satisfy the check.
    sink->Clear();
    EXPECT_FALSE(game::MoxalineCMS::ReceiveMessage(name, "true")) << name;
    EXPECT_TRUE(Logged("is not a host message; ignored")) << name;
  }
  EXPECT_TRUE(Recorder().Calls().empty());
  EXPECT_EQ(Prefs().Entries(), keys);
  EXPECT_TRUE(raised.empty());
}

// An empty id is a valid message with bad news, so it returns true, logs an error and leaves the
// id at the text "null" it started with.
TEST_F(Messages, AMissingNativeIdIsAnError) {
  ASSERT_TRUE(game::MoxalineCMS::ReceiveMessage("NativeAdsResults", ""));
  EXPECT_TRUE(sink->Contains(engine::LogLevel::Error, "NativeAdsResults : Error: Null value"));
  EXPECT_EQ(game::MoxalineCMS::nativePlacmentID, "null");
}

// The escape byte is written out as the four characters \x1b. Logged raw, it would let a message
// colour or control the terminal on which the log is read.
TEST_F(Messages, LoggedTextsCannotCarryTerminalEscapes) {
  EXPECT_FALSE(game::MoxalineCMS::ReceiveMessage("VideoADAlert", "\x1b[31mred"));
  EXPECT_TRUE(Logged("(text \"\\x1b[31mred\")"));
}

}  // namespace
}  // namespace nativetest
