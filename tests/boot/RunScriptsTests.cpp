// The boot of the bundled game as the storygame program runs it headless:
// the scripts under scripts/ stand in for the player; the run's options
// --offline and --set.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../app/CommandRunner.h"

namespace {

namespace fs = std::filesystem;

// Each test writes or picks a script, runs storygame on it through RunBoot and judges the run by
// its exit code and, for the options, by its error output. A scratch folder per run holds the
// preference store and any script written for it, so no run sees what another has stored.
// SG_SOURCE_DIR comes from the build and leads to the bundled content and the ready-made scripts.
const fs::path kSource = SG_SOURCE_DIR;
const fs::path kScripts = kSource / "tests/boot/scripts";

struct Run {
  apptest::ScratchDir scratch;
  apptest::CommandResult result;
};

// The bundled game headless under a script, on a store of its own.
apptest::CommandResult RunBoot(const apptest::ScratchDir& scratch, const fs::path& script, const std::string& options = "") {
  // Paths are quoted so that a space in one does not split it. The options are appended as they
  // are, so a caller must begin them with a space.
  return apptest::RunStorygame("run --headless --content " + apptest::Quote((kSource / "content").string()) +
                                   " --prefs " + apptest::Quote((scratch.path() / "prefs.db").string()) + " --script " +
                                   apptest::Quote(script.string()) + options,
                               scratch.path());
}

class BootScript : public ::testing::TestWithParam<const char*> {};

TEST_P(BootScript, Passes) {
  apptest::ScratchDir scratch;
  const auto run = RunBoot(scratch, kScripts / GetParam());
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

INSTANTIATE_TEST_SUITE_P(Scripts, BootScript,
                         ::testing::Values("cold_start_offline.script", "start_ad_back_key.script",
                                           "desktop_start_ad.script", "play_offline.script"),
                         [](const auto& info) {
                           // GoogleTest wants test names of letters and digits only, so
                           // "cold_start_offline.script" loses its extension and underscores and
                           // becomes "coldstartoffline".
                           std::string name = info.param;
                           name = name.substr(0, name.find('.'));
                           std::erase(name, '_');
                           return name;
                         });

// The temporary stream is closed at the end of its statement, so the text is on disk before the
// path is returned. The file name is fixed: a second call with the same folder overwrites the
// first script.
std::string Script(const apptest::ScratchDir& scratch, const std::string& text) {
  const fs::path file = scratch.path() / "boot.script";
  std::ofstream(file) << text;
  return file.string();
}

// The script expects the no-internet panel to stay inactive although the net is offline; the
// warning is looked for in the error output.
TEST(BootOptions, OfflineFromTheStartPassesTheGateWithAWarning) {
  apptest::ScratchDir scratch;
  const auto run = RunBoot(scratch,
                           Script(scratch, "net offline\nexpect active Canvas/NoInternetPanel false\n"
                                           "expect host enableAds \"enable\"\n"),
                           " --offline");
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.err.find("[warning] INTERNET: playing offline; this machine's clock stands in for the server time"),
            std::string::npos)
      << run.err;
}

// The limit of 0.1 on the scene change leaves no room for an ad wait, so settings applied only
// after the scene had started would fail the script.
TEST(BootOptions, SettingsFromTheCommandLineComeBeforeTheScene) {
  apptest::ScratchDir scratch;
  const auto run = RunBoot(scratch,
                           // No wait, and a start ad over at once: the next scene is in within frames.
                           Script(scratch, "expect slider Canvas/Bars/StartAdBar 1\n"
                                           "until scene #1 0.1\n"),
                           " --set startAdTime=0 --set desktopStartAdSeconds=0");
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST(BootOptions, ABadSettingIsAWrongArgumentAndNothingRuns) {
  struct Case {
    const char* option;
    const char* says;
  };
  // The first two lack a value or a name and are refused for their form. The other three have the
  // form but a bad value or an unknown name; their message is compared only up to the colon, which
  // leaves the wording of the reason open.
  for (const Case& c : {Case{"--set startAdTime", "--set takes NAME=VALUE, given \"startAdTime\""},
                        Case{"--set =4", "--set takes NAME=VALUE, given \"=4\""},
                        Case{"--set startAdTime=-1", "--set startAdTime=...: "},
                        Case{"--set startAdTime=soon", "--set startAdTime=...: "},
                        Case{"--set noSuchSetting=1", "--set noSuchSetting=...: "}}) {
    // A new folder for each case, or a store left by one could be mistaken for the next one's.
    apptest::ScratchDir scratch;
    const auto run = RunBoot(scratch, Script(scratch, "wait 0\n"), std::string(" ") + c.option);
    EXPECT_EQ(run.exitCode, 2) << c.option << "\n" << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.option << "\n" << run.err;
    // No store file means the run stopped before it opened its preferences.
    EXPECT_FALSE(fs::exists(scratch.path() / "prefs.db")) << c.option;
  }
}

}  // namespace
