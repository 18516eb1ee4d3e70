// The reading position survives the end of the program at any moment: a
// headless run of the bundled chapter is killed (SIGKILL) or stopped
// (SIGTERM, SIGINT) once its log says some lines were shown, and the next
// run starts at the last line the first one showed.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../app/CommandRunner.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(SG_SOURCE_DIR) / "content";
constexpr const char* kSaved = "STORY: reading position saved as ";

// The storygame program running beside the test, its standard output and error read through one pipe.
class RunningGame {
 public:
  explicit RunningGame(const std::vector<std::string>& arguments) {
    int ends[2];
    if (pipe(ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(ends[1], STDOUT_FILENO);
      dup2(ends[1], STDERR_FILENO);
      close(ends[0]);
      close(ends[1]);
      std::vector<char*> argv;
      std::string exe = SG_STORYGAME_EXE;
      argv.push_back(exe.data());
      std::vector<std::string> words = arguments;
      for (std::string& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      execv(exe.c_str(), argv.data());
      _exit(127);
    }
    close(ends[1]);
    out_ = ends[0];
  }
  ~RunningGame() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      Wait();
    }
    if (out_ >= 0) close(out_);
  }
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;

  // Reads until the output holds `text` `count` times; false when the program ends or time runs out first.
  bool WaitFor(const std::string& text, int count, std::chrono::seconds limit = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (Count(text) < count) {
      if (std::chrono::steady_clock::now() > deadline || !ReadSome(100)) return false;
    }
    return true;
  }
  void Signal(int signal) const { kill(pid_, signal); }
  // The exit code, or 128 + the signal that ended it.
  int Wait() {
    if (!status_) {
      int status = 0;
      waitpid(pid_, &status, 0);
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      while (ReadSome(0)) {
      }
    }
    return *status_;
  }
  const std::string& Output() const { return output_; }

 private:
  int Count(const std::string& text) const {
    int found = 0;
    for (std::size_t at = output_.find(text); at != std::string::npos; at = output_.find(text, at + 1)) ++found;
    return found;
  }
  // False at the end of the output.
  bool ReadSome(int waitMs) {
    pollfd ready{out_, POLLIN, 0};
    if (poll(&ready, 1, waitMs) <= 0) return waitMs > 0;
    char buffer[4096];
    const ssize_t count = read(out_, buffer, sizeof buffer);
    if (count <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(count));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string output_;
  std::optional<int> status_;
};

// Where each "reading position saved" line of a log put the cursor, in order ("chapter/scene/item/line").
std::vector<std::string> SavedPositions(const std::string& log, const std::string& moment = "") {
  std::vector<std::string> positions;
  for (std::size_t at = log.find(kSaved); at != std::string::npos; at = log.find(kSaved, at + 1)) {
    const std::size_t start = at + std::string(kSaved).size();
    const std::size_t end = log.find(' ', start);
    const std::size_t lineEnd = log.find('\n', start);
    if (end == std::string::npos) break;
    if (!moment.empty() && log.substr(end, lineEnd - end).find(moment) == std::string::npos) continue;
    positions.push_back(log.substr(start, end - start));
  }
  return positions;
}

class SurvivesKill : public ::testing::Test {
 protected:
  static constexpr const char* kPlay = "until scene MainMenu 2\npress Canvas/MainMenu/ButtonPlay\n";
  SurvivesKill() {
    // From the main menu's play button three taps on, then the player does
    // nothing for far longer than any test waits.
    std::ofstream(script_) << kPlay << "until active ButtonNext true 5\ntap ButtonNext\n"
                              "until active ButtonNext true 5\ntap ButtonNext\n"
                              "until active ButtonNext true 5\ntap ButtonNext\n"
                              "wait 100000\n";
    std::ofstream(resume_) << kPlay << "until active ButtonNext true 5\n";
  }
  std::vector<std::string> Arguments(const fs::path& script) const {
    // The story's start scene: the boot before it has its own tests.
    return {"run", "--headless", "--verbose", "--scene", "Start",
            "--content", kContent.string(), "--prefs", prefs_.string(), "--script", script.string()};
  }
  // The first line the next run shows.
  std::string ResumedAt() {
    std::string command;
    for (const std::string& word : Arguments(resume_)) command += apptest::Quote(word) + " ";
    const auto run = apptest::RunStorygame(command, scratch_.path());
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    const auto shown = SavedPositions(run.err, "a line is shown");
    return shown.empty() ? "<none>" : shown.front();
  }

  apptest::ScratchDir scratch_;
  fs::path prefs_ = scratch_ / "prefs.db";
  fs::path script_ = scratch_ / "three_lines.script";
  fs::path resume_ = scratch_ / "resume.script";
};

TEST_F(SurvivesKill, AKilledRunResumesAtTheLastLineShown) {
  std::string lastShown;
  {
    RunningGame game(Arguments(script_));
    ASSERT_TRUE(game.WaitFor("(a line is shown)", 4)) << game.Output();
    game.Signal(SIGKILL);
    EXPECT_EQ(game.Wait(), 128 + SIGKILL);
    const auto shown = SavedPositions(game.Output(), "a line is shown");
    ASSERT_GE(shown.size(), 4U) << game.Output();
    lastShown = shown.back();
    EXPECT_NE(lastShown, shown.front()) << "the run moved on before it was killed";
  }
  EXPECT_EQ(ResumedAt(), lastShown);
}

TEST_F(SurvivesKill, AStopSignalEndsAHeadlessRunCleanlyAndSavesWhereItWas) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    RunningGame game(Arguments(script_));
    ASSERT_TRUE(game.WaitFor("(a line is shown)", 2)) << game.Output();
    game.Signal(signal);
    EXPECT_EQ(game.Wait(), 128 + signal) << game.Output();
    EXPECT_NE(game.Output().find("run stopped by signal " + std::to_string(signal) + "; progress saved"),
              std::string::npos)
        << game.Output();
    EXPECT_EQ(game.Output().find("FAIL"), std::string::npos) << game.Output();
    const auto shown = SavedPositions(game.Output(), "a line is shown");
    const auto paused = SavedPositions(game.Output(), "the application pauses");
    ASSERT_EQ(paused.size(), 1U) << game.Output();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(paused.front(), shown.back());
    EXPECT_EQ(ResumedAt(), shown.back());
  }
}

}  // namespace
