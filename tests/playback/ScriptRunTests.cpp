// Whole chapters played by the storygame program under a script, as a
// player would: headless, on the fixed time step.

#include <gtest/gtest.h>

#include <filesystem>

#include "../app/CommandRunner.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = SG_SOURCE_DIR;
const fs::path kFixture = kSource / "tests/playback/fixtures/stage";
const fs::path kScripts = kSource / "tests/playback/scripts";

struct ScriptCase {
  const char* name;
  const char* script;
  fs::path content;
  // Keys stored before the run, "KEY VALUE --int|--text" each.
  std::vector<std::string> prefs;
};

class ScriptRun : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptRun, Passes) {
  const ScriptCase& c = GetParam();
  apptest::ScratchDir scratch;
  const std::string prefs = (scratch.path() / "prefs.db").string();
  for (const std::string& setting : c.prefs) {
    const auto set = apptest::RunStorygame("prefs --prefs " + apptest::Quote(prefs) + " set " + setting, scratch.path());
    ASSERT_EQ(set.exitCode, 0) << set.err;
  }
  const auto result = apptest::RunStorygame("run --headless --content " + apptest::Quote(c.content.string()) +
                                                " --prefs " + apptest::Quote(prefs) + " --script " +
                                                apptest::Quote((kScripts / c.script).string()),
                                            scratch.path());
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, ScriptRun,
    ::testing::Values(ScriptCase{"toTheEndMenu", "fixture_chapter.script", kFixture, {}},
                      ScriptCase{"toTheEnd", "fixture_the_end.script", kFixture, {"myname Mia --text"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
