/*
 * Checks that a log file added to a running log receives the lines logged before it, then the
 * later ones, and that a failure to add it is reported and leaves the log without a listener.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "CommandRunner.h"
#include "app/ProgramLog.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty text, so a missing log shows up as a failed
// comparison.
std::string Contents(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ProgramLog, FileGetsEveryLineAndKeepsThePreviousRun) {
  apptest::ScratchDir scratch;
  const fs::path folder = scratch / "data" / "storygame";  // made when missing
  // Each pass has its own Log and stands for one run; the second finds the first's file and moves
  // its content to storygame.previous.log.
  for (const char* run : {"first", "second"}) {
    engine::Log log;
    std::string error;
    const std::vector<engine::LogLine> earlier = {{engine::LogLevel::Info, std::string(run) + " before the file"}};
    const auto file = app::AddLogFile(log, folder, earlier, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(*file, folder / "storygame.log");
    EXPECT_TRUE(log.Listens(engine::LogLevel::Info));
    log.Info(std::string(run) + " after");
  }
  EXPECT_EQ(Contents(folder / "storygame.log"), "[info] second before the file\n[info] second after\n");
  EXPECT_EQ(Contents(folder / "storygame.previous.log"), "[info] first before the file\n[info] first after\n");
}

TEST(ProgramLog, FolderThatCannotBeMadeIsReported) {
  apptest::ScratchDir scratch;
  // A plain file where a parent folder is needed, so the folder cannot be created.
  std::ofstream(scratch / "file") << "x";
  engine::Log log;
  std::string error;
  EXPECT_FALSE(app::AddLogFile(log, scratch / "file" / "storygame", {}, error));
  EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
  EXPECT_FALSE(log.Listens(engine::LogLevel::Error));
}

}  // namespace
