// The bridge's script lines against a small scene: host messages, recorded
// host calls, the scripted connectivity and settings.

#include <sstream>

#include "NativeFixture.h"
#include "engine/script/ScriptDriver.h"
#include "native/NativeScriptLines.h"

namespace nativetest {
namespace {

// Adds a script driver that knows the bridge's lines to the shared fixture, so each test can state
// its steps as script text and check the failure count and the output.
class NativeLines : public NativeTest {
 protected:
  NativeLines() { game::AddNativeScriptLines(driver); }
  // Runs the script; the number of failed lines.
  int Run(const std::string& script) {
    // Emptied on each run, so a test that runs two scripts finds only the second one's messages in
    // out.
    out.str({});
    auto lines = driver.Parse(script, out);
    if (!lines) {
      ADD_FAILURE() << out.str();
      // A script that does not parse gives -1, which no count of failed lines can equal.
      return -1;
    }
    // The last entry is how the script advances time: through Frames, so host messages are
    // delivered after each scripted frame too.
    engine::script::Context context{Tree(), &Prefs(), sink.get(), out, kStep, {}, [this] { Frames(1); }};
    return driver.Run(*lines, context);
  }

  engine::script::ScriptDriver driver;
  std::ostringstream out;
};

// No line of the script makes the startAction call itself, so the expect line passes only when the
// game's own code has made it.
TEST_F(NativeLines, HostDeliversAMessageAndExpectHostFindsCalls) {
  Open("Loading");
  EXPECT_EQ(Run("host onCMSReady \"true\"\n"
                "host IsEU \"true\"\n"
                "host TurnOffUserInteraction\n"
                "host isActionLoadedResult \"Ready#reward\"\n"
                "expect host startAction \"Reward\"\n"
                "expect log \"CMS je inicijalizovan :)\"\n"),
            0)
      << out.str();
  EXPECT_TRUE(game::MoxalineCMS::cmsReady);
  EXPECT_TRUE(game::InternetManager::isEU);
}

// Three of the four lines fail, and the later ones still run after the first failure. A call
// recorded with another argument is quoted as found, while a name never called gets its own
// message.
TEST_F(NativeLines, FailuresSayWhatWasFound) {
  Open("Loading");
  game::MoxalineCMS::StartCMSAction("Click");
  EXPECT_EQ(Run("expect host startAction \"Reward\"\nexpect host enableAds \"enable\"\nnet online \"x\"\n"
                "settings noSuchSetting \"1\"\n"),
            3);
  EXPECT_NE(out.str().find("actual startAction(\"Click\")"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("no call of \"enableAds\" was made"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("no setting is named \"noSuchSetting\""), std::string::npos) << out.str();
  // The fixture's source is the scripted one, so "net online" passed.
}

// The MainMenu scene has no object for the bridge, so the message has no receiver and the line
// counts as failed instead of being dropped quietly.
TEST_F(NativeLines, AHostMessageWithNoBridgeFailsTheLine) {
  Open("MainMenu");
  EXPECT_EQ(Run("host onCMSReady \"true\"\n"), 1);
  EXPECT_NE(out.str().find("there is no MoxalineCMS object to receive it"), std::string::npos);
}

// The same source object is switched both ways, so the test can read it through the fixture's
// pointer. The date given to "net online" comes back as serverTime after MainMenu has opened and
// run two frames.
TEST_F(NativeLines, NetLinesSwitchTheScriptedSource) {
  Open("Loading");
  EXPECT_EQ(Run("net offline\n"
                "call MoxalineCMS InternetManager PlayOffline\n"
                "expect log \"playing offline\"\n"),
            0)
      << out.str();
  EXPECT_FALSE(connectivity->Online());
  EXPECT_EQ(Run("net online \"Mon, 05 Aug 2019 14:03:00 GMT\"\n"), 0);
  EXPECT_TRUE(connectivity->Online());
  Open("MainMenu");
  Frames(1);
  EXPECT_EQ(game::InternetManager::Instance()->serverTime,
            *platform::ParseHttpDate("Mon, 05 Aug 2019 14:03:00 GMT"));
}

// Setting the source to null removes the scripted one, so the fixture's connectivity pointer must
// not be used in this test.
TEST_F(NativeLines, NetLinesNeedTheScriptedSource) {
  platform::net::SetConnectivitySource(nullptr);
  Open("Loading");
  EXPECT_EQ(Run("net offline\n"), 1);
  EXPECT_NE(out.str().find("is not the scripted one"), std::string::npos);
}

// One failure out of two lines: the address is applied, and "maybe" is refused because the setting
// was declared as a flag.
TEST_F(NativeLines, SettingsLinesOverrideCheckedAgainstTheKind) {
  Open("Loading");
  EXPECT_EQ(Run("settings connectivityCheckAddress \"https://other.example.org/\"\n"
                "settings offerPlayOffline \"maybe\"\n"),
            1);
  EXPECT_EQ(engine::Settings::Current().Text("connectivityCheckAddress"), "https://other.example.org/");
  EXPECT_NE(out.str().find("\"offerPlayOffline\" is flag: a flag is true or false"), std::string::npos) << out.str();
}

// The lines are parsed but not run. ApplyScriptSettings passes over the "wait" line, changes the
// local copy and not the installed settings, and names a problem by its line in the script, here
// 3.
TEST_F(NativeLines, SettingsLinesApplyBeforeTheSceneOpens) {
  std::ostringstream err;
  auto lines = driver.Parse("wait 1\nsettings offerPlayOffline \"false\"\nsettings nothing \"1\"\n", err);
  ASSERT_TRUE(lines);
  engine::Settings settings = engine::Settings::Current();
  const auto problems = game::ApplyScriptSettings(*lines, settings);
  EXPECT_EQ(settings.Flag("offerPlayOffline"), false);
  ASSERT_EQ(problems.size(), 1U);
  EXPECT_NE(problems[0].find("line 3: settings nothing \"1\": no setting is named \"nothing\""), std::string::npos);
}

// Each script has the wrong number of words for its line: too few for host, settings and expect
// host, one too many for net offline. Parse gives nothing, so a bad script is refused before any
// of it runs.
TEST_F(NativeLines, MalformedLinesAreReportedAtParseTime) {
  std::ostringstream err;
  EXPECT_FALSE(driver.Parse("host\n", err));
  EXPECT_FALSE(driver.Parse("net offline now\n", err));
  EXPECT_FALSE(driver.Parse("settings onlyKey\n", err));
  EXPECT_FALSE(driver.Parse("expect host\n", err));
  EXPECT_NE(err.str().find("expected \"settings KEY \"VALUE\"\""), std::string::npos) << err.str();
}

}  // namespace
}  // namespace nativetest
