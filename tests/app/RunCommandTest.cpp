// "storygame run" as a tester starts it: what it checks before it opens
// anything, where its log goes, and which scene it plays.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CommandRunner.h"

namespace {

namespace fs = std::filesystem;
using apptest::Quote;
using apptest::RunStorygame;
using apptest::ScratchDir;

const std::string kBundledStory = std::string(SG_SOURCE_DIR) + "/content";
// As on a machine without a display; the data home points into the scratch folder.
const std::string kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";

class RunCommandTest : public ::testing::Test {
 protected:
  std::string Store() const { return (scratch / "prefs.db").string(); }
  std::string Script(const std::string& text) {
    const auto file = scratch / "test.script";
    std::ofstream(file, std::ios::trunc) << text;
    return file.string();
  }
  apptest::CommandResult Headless(const std::string& words, const std::string& script) {
    return RunStorygame("run --headless --content " + Quote(kBundledStory) + " --prefs " + Quote(Store()) + " --script " +
                            Quote(Script(script)) + " " + words,
                        scratch.path());
  }
  std::string DataHome() const { return "XDG_DATA_HOME=" + Quote((scratch / "data").string()); }
  ScratchDir scratch;
};

// A scene of the story opens with the reading position on it, whatever the
// saved progress says, and the driver plays it.
TEST_F(RunCommandTest, StorySceneOpensWithTheCursorOnIt) {
  for (const char* scene : {"scene_20", "scene_57b", "scene_155"}) {
    const auto result = Headless(std::string("--scene ") + scene, std::string("wait 0.5\nexpect scene ") + scene +
                                                                      "\nexpect log \"parsiramo : " + scene + "\"\n");
    EXPECT_EQ(result.exitCode, 0) << scene << ": " << result.out << result.err;
    EXPECT_EQ(result.err.find("no story book"), std::string::npos) << result.err;
  }
}

TEST_F(RunCommandTest, SceneThatDoesNotExistIsRefusedBeforeAnyWindowOrFile) {
  const auto result =
      RunStorygame("run --content " + Quote(kBundledStory) + " --scene Nope", scratch.path(), kNoDisplay + " " + DataHome());
  EXPECT_EQ(result.exitCode, 2) << result.err;
  EXPECT_NE(result.err.find("scene \"Nope\" is not in the build list"), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find("window"), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists(scratch / "data"));
}

TEST_F(RunCommandTest, WithoutADisplayNothingIsWritten) {
  const auto result = RunStorygame("run --content " + Quote(kBundledStory), scratch.path(), kNoDisplay + " " + DataHome());
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_NE(result.err.find("no display"), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists(scratch / "data"));
}

TEST_F(RunCommandTest, FolderAsTheScriptIsRefused) {
  fs::create_directories(scratch / "scripts");
  const auto result = RunStorygame("run --headless --content " + Quote(kBundledStory) + " --prefs " + Quote(Store()) +
                                       " --script " + Quote((scratch / "scripts").string()),
                                   scratch.path());
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("it is a folder, not a file"), std::string::npos) << result.err;
  EXPECT_EQ(result.out.find("script passed"), std::string::npos);
  EXPECT_FALSE(fs::exists(Store()));
}

// Lines of nothing but blanks and carriage returns (a stray one before a
// Windows line end) are blank lines, not lines without words.
TEST_F(RunCommandTest, LinesOfCarriageReturnsAreBlank) {
  const auto result = Headless("--scene EngineDemo", "expect scene EngineDemo\r\n\r\r\n \r \r\n\t\r\n");
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("script passed (1 lines)"), std::string::npos) << result.out;
}

// A scripted run on a store that keeps nothing would pass and lose it all.
TEST_F(RunCommandTest, StoreThatCannotBeSavedFailsTheRun) {
  const auto noFolder = RunStorygame("run --headless --content " + Quote(kBundledStory) + " --scene EngineDemo --prefs " +
                                         Quote((scratch / "none" / "p.db").string()) + " --script " +
                                         Quote(Script("expect scene EngineDemo\n")),
                                     scratch.path());
  EXPECT_EQ(noFolder.exitCode, 1);
  EXPECT_NE(noFolder.err.find((scratch / "none" / "p.db").string()), std::string::npos) << noFolder.err;
  EXPECT_FALSE(fs::exists(scratch / "none"));

  ASSERT_EQ(RunStorygame("prefs --prefs " + Quote(Store()) + " set kept 1 --int", scratch.path()).exitCode, 0);
  const apptest::ReadOnlyFile readOnly(Store());
  if (!readOnly.ok()) GTEST_SKIP() << "no read-only file can be made here";
  const auto result = Headless("--scene scene_1", "wait 0.5\n");
  EXPECT_EQ(result.exitCode, 1) << result.out;
  EXPECT_NE(result.err.find(Store()), std::string::npos) << result.err;
  EXPECT_EQ(result.out.find("script passed"), std::string::npos) << result.out;
}

// The terminal gets warnings and errors; --verbose adds everything else.
TEST_F(RunCommandTest, TerminalShowsWarningsAndErrorsUnlessVerbose) {
  // A stored language that is not a text is an error of the book's build.
  ASSERT_EQ(RunStorygame("prefs --prefs " + Quote(Store()) + " set choosenLanguage 5 --int", scratch.path()).exitCode,
            0);
  const std::string script = "wait 0.1\nexpect log \"Number of Story chapter\"\n";
  const auto quiet = Headless("--scene scene_1", script);
  EXPECT_EQ(quiet.exitCode, 0) << quiet.out << quiet.err;
  EXPECT_NE(quiet.err.find("[error] GlobalVariables: the stored \"choosenLanguage\""), std::string::npos) << quiet.err;
  EXPECT_EQ(quiet.err.find("[info]"), std::string::npos) << quiet.err;

  const auto verbose = Headless("--scene scene_1 --verbose", script);
  EXPECT_EQ(verbose.exitCode, 0);
  EXPECT_NE(verbose.err.find("[info] + Number of Story chapter"), std::string::npos) << verbose.err;
}

}  // namespace
