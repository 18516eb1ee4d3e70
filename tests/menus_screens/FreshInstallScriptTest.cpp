// A fresh install played from the main menu by the storygame program, under
// a script: language and name chosen, chapter 1 into the end menu, chapter 3
// waiting, the clock moved past its moment, chapter 3 unlocked and played.
//

#include <gtest/gtest.h>

#include <filesystem>

#include "../app/CommandRunner.h"

namespace {

namespace fs = std::filesystem;

TEST(FreshInstallScript, PlaysFromTheMainMenuThroughAWaitingChapter) {
  apptest::ScratchDir scratch;
  const fs::path script = fs::path(SG_SOURCE_DIR) / "tests/menus_screens/scripts/fresh_install.script";
  const auto run = apptest::RunStorygame("run --headless --prefs " + apptest::Quote((scratch.path() / "prefs.db").string()) +
                                             " --script " + apptest::Quote(script.string()),
                                         scratch.path());
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

}  // namespace
