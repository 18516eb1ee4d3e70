// "storygame run --headless" end to end: the demo content under a script.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include "../common/TempFolder.h"

namespace {

using ::testing::HasSubstr;

// Starts the built storygame executable as a child process and judges it by its exit code and its
// merged output. The fixture gives a test its own temporary folder, the preference store and the
// script file are placed there, and their paths go into the command line handed to Storygame().
// Separate runs within a test share state through files on disk, so a value set by one process
// reaches the next when both are given the same store path. The tests tell a passed script (0),
// failed script lines (1) and a refused command or script (2) apart.
struct Result {
  // Stays at -1 when the pipe cannot be opened, so a failed launch matches none of the codes 0, 1
  // and 2 that the tests expect.
  int exit = -1;
  std::string output;  // standard output and standard error
};

// The text goes through the shell: an environment such as XDG_DATA_HOME=/x stands before the
// executable and holds for that one run, and callers must quote an argument that contains a space.
Result Storygame(const std::string& arguments, const std::string& environment = "") {
  const std::string command = environment + " " + std::string(SG_STORYGAME_EXE) + " " + arguments + " 2>&1";
  Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  // The output is read to its end before pclose; closing earlier would cut it short and could end
  // the child with a broken pipe.
  std::array<char, 4096> buffer{};
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code itself, so it has to be unpacked; a shell
  // ended by a signal gives -1.
  result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

class RunCommandTest : public ::testing::Test {
 protected:
  RunCommandTest() {
    // The running test's name goes into the folder name, which keeps the stores and scripts of
    // different tests apart.
    dir_ = testsupport::NewTempFolder(std::string("run-test-") +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  ~RunCommandTest() override {
    // The error_code overload reports a failed removal instead of throwing; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string Prefs() const { return (dir_ / "prefs.db").string(); }
  // A second call in the same test overwrites the same file, so a path returned earlier then leads
  // to the newer text.
  std::string Script(const std::string& text) const {
    const auto file = dir_ / "test.script";
    // The unnamed stream closes at the end of this statement, so the text is on disk before a
    // child process opens it.
    std::ofstream(file) << text;
    return file.string();
  }
  // The script path comes last, so a caller can append further options, as the " --step 0" case
  // does.
  std::string Headless(const std::string& script) const {
    return "run --headless --content " + std::string(SG_SOURCE_DIR) + "/content --scene EngineDemo --prefs " + Prefs() +
           " --script " + script;
  }
  std::filesystem::path dir_;
};

TEST_F(RunCommandTest, TheDemoPlaysThroughItsScript) {
  const Result r = Storygame(Headless(std::string(SG_SOURCE_DIR) + "/tests/engine/scripts/EngineDemo.script"));
  EXPECT_EQ(r.exit, 0) << r.output;
  EXPECT_THAT(r.output, HasSubstr("script passed (17 lines)"));
}

TEST_F(RunCommandTest, FailedExpectationsArePrintedWithTheActualValue) {
  const Result r = Storygame(Headless(std::string(SG_SOURCE_DIR) + "/tests/engine/scripts/Failing.script"));
  EXPECT_EQ(r.exit, 1) << r.output;
  EXPECT_THAT(r.output, HasSubstr("FAIL line 2: tap Canvas/Panel/CloseButton: tap refused: it is hidden"));
  EXPECT_THAT(r.output, HasSubstr("FAIL line 4: expect text Canvas/Title \"Another title\": actual \"Engine demo\""));
  EXPECT_THAT(r.output, HasSubstr("8 of 8 script lines failed"));
}

TEST_F(RunCommandTest, PreferencesWrittenBeforeTheRunAreSeen) {
  // These values are written by processes that have already ended, so the run can know them only
  // from the store file. The integer 1 is compared as the text "1" in the script.
  ASSERT_EQ(Storygame("prefs --prefs " + Prefs() + " set DemoKey 1 --int").exit, 0);
  ASSERT_EQ(Storygame("prefs --prefs " + Prefs() + " set Name \"Ana Lee\" --text").exit, 0);
  const Result r = Storygame(Headless(Script("expect pref DemoKey \"1\"\nexpect pref Name \"Ana Lee\"\nexpect no-pref Other\n"
                                       "dump prefs\n")));
  EXPECT_EQ(r.exit, 0) << r.output;
  EXPECT_THAT(r.output, HasSubstr("Name = \"Ana Lee\""));
}

TEST_F(RunCommandTest, BadScriptsAndArgumentsAreRefusedBeforeAnythingRuns) {
  const Result bad = Storygame(Headless(Script("wait 1\nfly away\nwait soon\nexpect text \"Canvas/Title\nkey Hyper\n")));
  EXPECT_EQ(bad.exit, 2) << bad.output;
  EXPECT_THAT(bad.output, HasSubstr("script:2: unknown line \"fly away\""));
  EXPECT_THAT(bad.output, HasSubstr("script:3: \"soon\" is not a number of 0 or more"));
  EXPECT_THAT(bad.output, HasSubstr("script:4: a quoted text is not closed"));
  EXPECT_THAT(bad.output, HasSubstr("script:5: unknown key \"Hyper\""));
  EXPECT_FALSE(std::filesystem::exists(Prefs()));  // nothing was opened

  EXPECT_EQ(Storygame("run --headless --prefs " + Prefs()).exit, 2);
  // The script here is valid, which leaves the scene name as the reason for the refusal.
  const Result scene = Storygame("run --headless --content " + std::string(SG_SOURCE_DIR) + "/content --prefs " +
                                 Prefs() + " --scene Nowhere --script " + Script("wait 0\n"));
  EXPECT_EQ(scene.exit, 2);
  EXPECT_THAT(scene.output, HasSubstr("scene \"Nowhere\" is not in the build list"));
  EXPECT_EQ(Storygame(Headless(Script("wait 0\n")) + " --step 0").exit, 2);
  EXPECT_EQ(Storygame("run --headless --content /nonexistent --script x").exit, 2);
}

// Headless runs skip idle frames; that changes nothing a run shows: the
// bundled chapter played through with and without skipping logs the same
// lines, prints the same and leaves the same store.
TEST_F(RunCommandTest, SkippingIdleFramesChangesNothingTheBundledChapterShows) {
  const std::string script = std::string(SG_SOURCE_DIR) + "/tests/playback/scripts/bundled_first_day.script";
  struct Played {
    Result run;
    Result store;
  };
  // The store file is named after the run, so the second run does not start with what the first
  // one saved.
  auto play = [&](const std::string& name, const std::string& options) {
    const std::string prefs = (dir_ / (name + ".db")).string();
    Played played;
    played.run = Storygame("run --headless --verbose --scene Start --content " + std::string(SG_SOURCE_DIR) +
                           "/content --prefs " + prefs + " --script " + script + options);
    played.store = Storygame("prefs --prefs " + prefs + " list");
    return played;
  };
  const Played skipping = play("skipping", "");
  const Played stepping = play("stepping", " --every-frame");
  EXPECT_EQ(skipping.run.exit, 0) << skipping.run.output;
  EXPECT_THAT(skipping.run.output, HasSubstr("script passed"));
  EXPECT_THAT(skipping.run.output, HasSubstr("[info] SCENE: loaded \"EndMenu\""));
  // The whole verbose text is compared, so it must hold nothing that differs between the runs,
  // such as the store path (skipping.db against stepping.db).
  EXPECT_EQ(skipping.run.output, stepping.run.output);
  EXPECT_EQ(skipping.store.exit, 0);
  EXPECT_THAT(skipping.store.output, HasSubstr("\"Finished_1\": \"End\""));
  EXPECT_EQ(skipping.store.output, stepping.store.output);
}

TEST_F(RunCommandTest, WithoutPrefsTheStoreLivesInTheDataHome) {
  const std::string home = (dir_ / "data").string();
  // Headless() cannot be used here because it passes --prefs, and this test needs the default
  // location.
  const Result r = Storygame("run --headless --content " + std::string(SG_SOURCE_DIR) +
                                 "/content --scene EngineDemo --script " + Script("expect scene EngineDemo\n"),
                             "XDG_DATA_HOME=" + home);
  EXPECT_EQ(r.exit, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "storygame" / "prefs.db"));
}

}  // namespace
