// Whole chapters played by the storygame program under a script, as a
// player would: headless, on the fixed time step.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../app/CommandRunner.h"

namespace {

namespace fs = std::filesystem;

// Plays whole scripts by starting the storygame program as a separate process and judging it by
// its exit code and what it prints. Each run gets a fresh scratch folder with its own preference
// file, so no progress leaks from one case to the next. Table cases first store their preferences
// through the program's own "prefs set" command, then run the script on the same file and expect
// exit code 0. The separate test of "until" lines fixes the other codes: 1 when script lines fail
// while playing, 2 when the script cannot be read.
const fs::path kSource = SG_SOURCE_DIR;
const fs::path kFixture = kSource / "tests/playback/fixtures/stage";
const fs::path kScripts = kSource / "tests/playback/scripts";

struct ScriptCase {
  const char* name;
  const char* script;
  fs::path content;
  // Keys stored before the run, "KEY VALUE --int|--text" each.
  std::vector<std::string> prefs;
  // The scene to open instead of build index 0 (the bundled game's boot).
  const char* scene = nullptr;
};

class ScriptRun : public ::testing::TestWithParam<ScriptCase> {};

// A case passes only if every set command and the run itself exit with 0, so the script's own
// lines carry the real checks.
TEST_P(ScriptRun, Passes) {
  const ScriptCase& c = GetParam();
  apptest::ScratchDir scratch;
  const std::string prefs = (scratch.path() / "prefs.db").string();
  for (const std::string& setting : c.prefs) {
    // The setting is added unquoted so that it arrives as separate words: "myname Mia --text" is
    // key, value and type. Quoting it like the path would make it one argument.
    const auto set = apptest::RunStorygame("prefs --prefs " + apptest::Quote(prefs) + " set " + setting, scratch.path());
    // Stops the case here, since the script would otherwise play from the wrong stored state.
    ASSERT_EQ(set.exitCode, 0) << set.err;
  }
  // With a null scene the flag is left out altogether, and the program picks the scene to open.
  const std::string scene = c.scene ? std::string(" --scene ") + c.scene : std::string();
  const auto result = apptest::RunStorygame("run --headless" + scene + " --content " + apptest::Quote(c.content.string()) +
                                                " --prefs " + apptest::Quote(prefs) + " --script " +
                                                apptest::Quote((kScripts / c.script).string()),
                                            scratch.path());
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, ScriptRun,
    ::testing::Values(ScriptCase{"toTheEndMenu", "fixture_chapter.script", kFixture, {}},
                      ScriptCase{"toTheEnd", "fixture_the_end.script", kFixture, {"myname Mia --text"}},
                      ScriptCase{"bundledFirstChapterToTheSecond", "bundled_first_day.script", kSource / "content", {}, "Start"},
                      // At scene_20 of chapter 3, which a tester has unlocked.
                      ScriptCase{"bundledTwoPartiesToChapterFour",
                                 "bundled_two_parties.script",
                                 kSource / "content",
                                 {"startPart2 1 --int", "currentChapter 2 --int", "currentScene 8 --int",
                                  "ChapterStatus_2 0 --int"},
                                 "Start"}),
    [](const auto& info) { return std::string(info.param.name); });

// Waiting for a state: met at once, met later, or not met in time.
TEST(ScriptUntilLines, WaitForAStateOrSayWhatTheyFound) {
  apptest::ScratchDir scratch;
  const fs::path script = scratch.path() / "until.script";
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // program starts. The third line may allow 0 seconds because the second has already waited for
  // ButtonNext, which appears once the text is complete.
  std::ofstream(script) << "until scene scene_1 0\n"
                           "until active ButtonNext true 2\n"
                           "until text TextBox/Text \"Morning, Player.\" 0\n"
                           "until scene EndMenu 0.1\n"
                           "until active Nowhere true 0.1\n";
  const auto run = apptest::RunStorygame("run --headless --content " + apptest::Quote(kFixture.string()) + " --prefs " +
                                             apptest::Quote((scratch.path() / "prefs.db").string()) + " --script " +
                                             apptest::Quote(script.string()),
                                         scratch.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("FAIL line 4: until scene EndMenu 0.1: not within 0.1 s; actual \"scene_1\""), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("FAIL line 5: until active Nowhere true 0.1: not within 0.1 s; no object at \"Nowhere\""),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("2 of 5 script lines failed"), std::string::npos) << run.out;

  // Opening the same path again empties it, so only these two malformed lines remain.
  std::ofstream(script) << "until active ButtonNext maybe 1\nuntil scene scene_1 soon\n";
  const auto bad = apptest::RunStorygame("run --headless --content " + apptest::Quote(kFixture.string()) +
                                             " --prefs " + apptest::Quote((scratch.path() / "prefs.db").string()) +
                                             " --script " + apptest::Quote(script.string()),
                                         scratch.path());
  // Both lines are reported in one go, on the error output rather than as FAIL lines.
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("script:1: expected true or false"), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find("script:2: \"soon\" is not a number of seconds"), std::string::npos) << bad.err;
}

}  // namespace
