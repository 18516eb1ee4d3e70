// The script lines through the storygame program, on the bundled demo scene.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../app/CommandRunner.h"

namespace {

using ::testing::HasSubstr;

const std::filesystem::path kSource = SG_SOURCE_DIR;

class StorygameScript : public ::testing::Test {
 protected:
  // Runs the real program on the demo scene. The preferences go into the scratch directory, so a
  // run neither reads nor changes those of the user.
  apptest::CommandResult Headless(const std::filesystem::path& script) {
    return apptest::RunStorygame("run --headless --content " + apptest::Quote((kSource / "content").string()) +
                                     " --scene EngineDemo --prefs " + apptest::Quote((scratch_ / "prefs.db").string()) +
                                     " --script " + apptest::Quote(script.string()),
                                 scratch_.path());
  }
  std::filesystem::path Script(const std::string& text) {
    // Binary mode keeps carriage returns as given. The temporary stream closes at the end of the
    // statement, so the file is complete before the program opens it.
    const auto file = scratch_ / "test.script";
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  apptest::ScratchDir scratch_;
};

TEST_F(StorygameScript, TheDemoHoldsUnderTheObservationLines) {
  const auto run = Headless(kSource / "tests/engine/scripts/ObservationLines.script");
  // A line that fails right after fail-next counts as a success, so the run still exits with 0.
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_THAT(run.out, HasSubstr("failed as expected (fail-next at line 15): line 16: expect scene Elsewhere: actual "
                                 "\"EngineDemo\""));
  EXPECT_THAT(run.out, HasSubstr("script passed (16 lines)"));
}

TEST_F(StorygameScript, ALineOfCarriageReturnsIsBlank) {
  const auto run = Headless(Script("frames 1\n\r\r\n \t\r\n"));
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  // The second and third lines hold only whitespace; just "frames 1" is counted.
  EXPECT_THAT(run.out, HasSubstr("script passed (1 lines)"));
}

TEST_F(StorygameScript, APassingLineAfterFailNextFailsTheRun) {
  const auto run = Headless(Script("fail-next\nexpect scene EngineDemo\n"));
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_THAT(run.out, HasSubstr("FAIL line 1: fail-next: line 2 passed, but it should have failed: expect scene "
                                 "EngineDemo"));
  // Both lines are in the total, but the failure is booked once, on the fail-next line.
  EXPECT_THAT(run.out, HasSubstr("1 of 2 script lines failed"));
}

TEST_F(StorygameScript, OverlongWaitsAndBadEscapesStopTheRunBeforeItStarts) {
  const auto run = Headless(Script("wait 40000000\nexpect text Canvas/Title \"\\q\"\n"));
  // Exit code 2 marks a script that did not parse, as against 1 for lines that ran and failed.
  EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
  EXPECT_THAT(run.err, HasSubstr("script:1: \"40000000\" is not a number of seconds from 0 to 166666"));
  EXPECT_THAT(run.err, HasSubstr("script:2: unknown escape \\q in a quoted text"));
  // No preferences file shows that the run stopped before it got as far as creating one.
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "prefs.db"));
}

}  // namespace
