// storygame text through a pipe: the program is run with its standard input
// from a file, on a store of its own, over the bundled scenes and layouts
// with the small book of fixtures/book in place of the bundled story.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../app/CommandRunner.h"
#include "playback/bubble/TextFormat.h"

namespace {

namespace fs = std::filesystem;
using apptest::CommandResult;
using apptest::Quote;
using apptest::ScratchDir;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The menus' clock may have moved on by a second before a wait was read.
std::vector<std::string> WithWaitsNamed(std::vector<std::string> lines) {
  for (std::string& line : lines)
    line = std::regex_replace(line, std::regex(R"(locked: (3 day\(s\) 0h|2 day\(s\) 23h))"), "locked: WAIT");
  return lines;
}

// Lines of the output from the first one equal to `from`.
std::vector<std::string> After(const std::vector<std::string>& lines, const std::string& from) {
  const auto at = std::find(lines.begin(), lines.end(), from);
  return at == lines.end() ? std::vector<std::string>{} : std::vector<std::string>(at + 1, lines.end());
}

class TextMode : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch_.path().empty());
    content_ = scratch_ / "content";
    const fs::path bundled = fs::path(SG_SOURCE_DIR) / "content";
    fs::copy(bundled, content_, fs::copy_options::recursive);
    // The bundled story goes; the test book takes its place.
    for (const auto& entry : fs::directory_iterator(content_ / "XML"))
      if (entry.path().filename() != "Language") fs::remove_all(entry.path());
    for (const auto& entry : fs::directory_iterator(content_ / "Scenes"))
      if (entry.path().filename().string().rfind("scene_", 0) == 0) fs::remove(entry.path());
    fs::copy(fs::path(SG_SOURCE_DIR) / "tests/textmode/fixtures/book/XML", content_ / "XML",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The connectivity check may only ever reach this machine (a closed port).
    std::string settings = ReadFile(content_ / "settings.xml");
    settings = std::regex_replace(settings, std::regex(R"(name="connectivityCheckAddress" kind="address" value="[^"]*")"),
                                  R"(name="connectivityCheckAddress" kind="address" value="http://127.0.0.1:9/")");
    WriteFile(content_ / "settings.xml", settings);
    prefs_ = scratch_ / "prefs.db";
  }

  // Runs storygame text with these lines on its standard input.
  CommandResult Play(const std::string& input, const std::string& options = "--language _usa --offline") {
    const fs::path inputFile = scratch_ / "input.txt";
    WriteFile(inputFile, input);
    return apptest::RunStorygame("text --content " + Quote(content_.string()) + " --prefs " + Quote(prefs_.string()) +
                                     " " + options + " <" + Quote(inputFile.string()),
                                 scratch_.path());
  }

  std::string Stored(const std::string& key) {
    const CommandResult got = apptest::RunStorygame("prefs --prefs " + Quote(prefs_.string()) + " get " + key,
                                                    scratch_.path());
    if (got.exitCode != 0) return "<none>";
    return got.out.substr(0, got.out.find('\n'));
  }

  ScratchDir scratch_;
  fs::path content_;
  fs::path prefs_;
};

// Name, play, three lines, the question, its answers, a reply, the last
// scene, the end menu; then the next chapter from there to the book's end.
TEST_F(TextMode, FreshStorePlaysTheFirstChapterToTheEndMenuAndOn) {
  const CommandResult run = Play("\nMila\n\n\n\n\n\n2\n\n\n\n\n");
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  const auto lines = LinesOf(run.out);
  const std::vector<std::string> expected = {
      "Main menu",
      "  1. Chapter 1",
      "  2. Chapter 2 (locked)",
      // Chapter 3 waits three days from the first opening of the main menu.
      "  3. Chapter 3 (locked: WAIT)",
      "Enter plays on from where you stopped; a number starts that chapter.",
      // Narration has no name; the bubble's rows come one a line.
      "The clock on the wall says",
      "seven.",
      "Ghost: Good evening, Mila.",
      // The player's own line carries the player's name.
      "Mila: Who is there? I cannot see",
      "      anybody in this dark old hall.",
      "Ghost: Will you stay or go?",
      "  1. Stay",
      "  2. Go",
      "Chosen: Go",
      "Ghost: Then hurry.",
      "The night goes on without you.",
      "THE END",
      "  1. Next: Chapter 2",
      "  2. Home (the main menu)",
      "Enter plays the next chapter.",
      "Morning comes to the old hall.",
      "THE END !!!",
      "  1. Home (the main menu)",
      "The story ends here. Enter goes home.",
      "Progress saved.",
  };
  const auto played =
      WithWaitsNamed(After(lines, "Type your name and press Enter, or press Enter alone to keep \"Player\"."));
  EXPECT_EQ(played, expected) << run.out;
  EXPECT_EQ(Stored("myname"), "Mila");
  EXPECT_NE(Stored("Finished_1"), "<none>");
  EXPECT_EQ(Stored("currentChapter"), "1");
}

// A waiting chapter's entry opens its wait; Enter goes back to the row.
TEST_F(TextMode, ALockedChapterShowsItsWaitAndEnterGoesBack) {
  const CommandResult run = Play("\n\n3\n\n");
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  const auto after = After(WithWaitsNamed(LinesOf(run.out)), "Chosen: Chapter 3 (locked: WAIT)");
  ASSERT_GE(after.size(), 3U) << run.out;
  EXPECT_EQ(after[0], "Chapter 3: locked: WAIT");
  EXPECT_EQ(after[1], "This chapter waits. Enter goes back to the chapters.");
  EXPECT_EQ(after[2], "Main menu");
}

TEST_F(TextMode, QuitKeepsTheLineAndTheNextRunResumesThere) {
  const CommandResult first = Play("\n\n\n\nq\nthis line is never read\n");
  ASSERT_EQ(first.exitCode, 0) << first.err << first.out;
  const auto firstLines = LinesOf(first.out);
  ASSERT_FALSE(firstLines.empty());
  EXPECT_EQ(firstLines[firstLines.size() - 2], "Ghost: Good evening, Player.") << first.out;
  EXPECT_EQ(firstLines.back(), "Progress saved.");

  // The name screen belongs to the first launch; the main menu's Enter goes on at the saved line.
  const CommandResult second = Play("\n\n\n");
  ASSERT_EQ(second.exitCode, 0) << second.err << second.out;
  const auto resumed = After(LinesOf(second.out), "Enter plays on from where you stopped; a number starts that chapter.");
  ASSERT_GE(resumed.size(), 2U) << second.out;
  EXPECT_EQ(resumed[0], "Ghost: Good evening, Player.");
  EXPECT_EQ(resumed[1], "Player: Who is there? I cannot see");
}

// The end of the piped lines is the end of play: saved, exit 0, and the
// position is where the player stopped reading.
TEST_F(TextMode, EndOfInputSavesAndExitsZero) {
  const CommandResult run = Play("\n\n\n\n\n\n");
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  const auto lines = LinesOf(run.out);
  ASSERT_GE(lines.size(), 2U);
  EXPECT_EQ(lines[lines.size() - 2], "Ghost: Will you stay or go?");
  EXPECT_EQ(lines.back(), "Progress saved.");
  EXPECT_EQ(Stored("currentStoryItem"), "2");
}

TEST_F(TextMode, LinesThatFitNothingGetTheReminderAndChangeNothing) {
  struct Case {
    const char* line;
    const char* reminder;
  };
  const Case cases[] = {
      {"x", "Not understood: type a number from 1 to 2, h for help or q to quit."},
      {"3", "Not understood: type a number from 1 to 2, h for help or q to quit."},
      {"0", "Not understood: type a number from 1 to 2, h for help or q to quit."},
      {"-1", "Not understood: type a number from 1 to 2, h for help or q to quit."},
      {"1 2", "Not understood: type a number from 1 to 2, h for help or q to quit."},
      {"", "Not understood: type a number from 1 to 2, h for help or q to quit."},
      {"\xff\xfe", "That line is not UTF-8 text; nothing was done."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    fs::remove(prefs_);
    // Up to the answers, the bad line, then the first answer still works.
    const CommandResult run = Play("\n\n\n\n\n\n\n" + std::string(c.line) + "\n1\n");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const auto after = After(LinesOf(run.out), "  2. Go");
    ASSERT_GE(after.size(), 3U) << run.out;
    EXPECT_EQ(after[0], c.reminder);
    EXPECT_EQ(after[1], "Chosen: Stay");
    EXPECT_EQ(after[2], "Ghost: Then sit down.");
  }
}

TEST_F(TextMode, HelpPrintsTheKeysAndTheScreenAgain) {
  const CommandResult run = Play("\nh\n");
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  const auto after = After(LinesOf(run.out), "Type your name and press Enter, or press Enter alone to keep \"Player\".");
  ASSERT_GE(after.size(), 3U) << run.out;
  EXPECT_EQ(after[0].rfind("Keys: Enter goes on, a number chooses", 0), 0U) << after[0];
  EXPECT_EQ(after[1], "Insert name:");
}

// With the typewriter the line prints as the game types it, 0.03 s a
// character, on a terminal only: under a pseudo-terminal the first line
// takes its typing time, and through a pipe the switch changes nothing.
TEST_F(TextMode, TheTypewriterTypesOnATerminalAndIsOffThroughAPipe) {
  if (std::system("script --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no script(1) for a pseudo-terminal";
  const fs::path input = scratch_ / "typed.txt";
  WriteFile(input, "\n\n\n\nq\n");
  const std::string text = Quote(SG_STORYGAME_EXE) + " text --typewriter --offline --language _usa --content " +
                           Quote(content_.string()) + " --prefs " + Quote(prefs_.string()) + " <" + Quote(input.string());
  const auto start = std::chrono::steady_clock::now();
  CommandResult typed;
  if (FILE* pipe = popen(("script -qec " + Quote(text) + " /dev/null").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;) typed.out.append(buffer, count);
    const int status = pclose(pipe);
    typed.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(typed.exitCode, 0) << typed.err << typed.out;
  std::string out = typed.out;
  out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
  const auto lines = LinesOf(out);
  const auto shown = After(lines, "Enter plays on from where you stopped; a number starts that chapter.");
  ASSERT_GE(shown.size(), 3U) << out;
  EXPECT_EQ(shown[0], "The clock on the wall says");
  EXPECT_EQ(shown[1], "seven.");
  EXPECT_EQ(shown[2], "Ghost: Good evening, Player.");
  // "The clock on the wall says seven." and "Good evening, Player." are typed out.
  EXPECT_GE(took, std::chrono::milliseconds(1500));

  fs::remove(prefs_);
  const CommandResult piped = Play("\n\n\n\nq\n", "--typewriter --offline --language _usa");
  ASSERT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(After(LinesOf(piped.out), "Enter plays on from where you stopped; a number starts that chapter."),
            (std::vector<std::string>{"The clock on the wall says", "seven.", "Ghost: Good evening, Player.",
                                      "Progress saved."}));
}

// Right-to-left lines print as the bubble holds them: shaped by the game's
// own routine, in display order, one wrapped row a line.
TEST_F(TextMode, RightToLeftLinesPrintInDisplayOrder) {
  const std::string narration = "الساعة على الحائط تشير إلى السابعة مساء في القاعة القديمة";
  const std::string greeting = "مساء الخير يا صديقي";
  const CommandResult run = Play("\n\n\n\n", "--language _ar --offline");
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  const auto lines = LinesOf(run.out);

  std::vector<std::string> rows;
  std::istringstream shaped(game::bubble::FormatLine(narration, "Player", "_ar"));
  for (std::string row; std::getline(shaped, row);) {
    while (!row.empty() && row.back() == ' ') row.pop_back();
    while (!row.empty() && row.front() == ' ') row.erase(0, 1);
    rows.push_back(row);
  }
  ASSERT_GE(rows.size(), 2U) << "the narration must wrap in the bubble";
  const auto at = std::find(lines.begin(), lines.end(), rows[0]);
  ASSERT_NE(at, lines.end()) << run.out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_LT(static_cast<std::size_t>(at - lines.begin()) + i, lines.size());
    EXPECT_EQ(*(at + static_cast<std::ptrdiff_t>(i)), rows[i]);
  }
  EXPECT_NE(run.out.find("Ghost: " + game::bubble::FormatLine(greeting, "Player", "_ar")), std::string::npos)
      << run.out;
  // Display order differs from the file's order.
  EXPECT_EQ(run.out.find(greeting), std::string::npos);
}

// Without a network the boot's gate asks once, as the window's panel does;
// playing offline goes on with this machine's clock for the server time.
// The run gets a network namespace of its own, where only loopback exists.
TEST_F(TextMode, WithoutANetworkTheGateAsksOnceAndPlaysOffline) {
  if (std::system("unshare -n true 2>/dev/null") != 0) GTEST_SKIP() << "no network namespace can be made here";
  const fs::path inputFile = scratch_ / "input.txt";
  WriteFile(inputFile, "1\n\n\n\n");
  // env runs what follows the assignment: the program inside the namespace.
  const CommandResult run = apptest::RunStorygame(
      "text --content " + Quote(content_.string()) + " --prefs " + Quote(prefs_.string()) + " --language _usa <" +
          Quote(inputFile.string()),
      scratch_.path(), "SG_TEXT_MODE_TEST=1 unshare -n");
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  const auto lines = LinesOf(run.out);
  const auto asked = After(lines, "Please turn on your data or WiFi.");
  ASSERT_GE(asked.size(), 4U) << run.out;
  EXPECT_EQ(asked[0], "  1. Play offline");
  EXPECT_EQ(asked[1], "  2. Exit the app");
  EXPECT_EQ(asked[3], "Chosen: Play offline");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Please turn on your data or WiFi."), 1) << run.out;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "The clock on the wall says"), lines.end()) << run.out;
}

// Play that could not be kept is not begun: the store's reason, exit 1, and
// a saved game stays as it was.
TEST_F(TextMode, AStoreThatCannotKeepProgressStopsBeforePlay) {
  const CommandResult saved = Play("\n\n\n\n");
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  const std::string before = ReadFile(prefs_);

  const fs::path missing = scratch_ / "no-such-folder" / "prefs.db";
  const fs::path input = scratch_ / "input.txt";
  const CommandResult missingFolder = apptest::RunStorygame(
      "text --offline --content " + Quote(content_.string()) + " --prefs " + Quote(missing.string()) + " <" +
          Quote(input.string()),
      scratch_.path());
  EXPECT_EQ(missingFolder.exitCode, 1);
  EXPECT_NE(missingFolder.err.find("does not exist"), std::string::npos) << missingFolder.err;
  EXPECT_FALSE(fs::exists(missing.parent_path()));

  apptest::ReadOnlyFile locked(prefs_);
  if (!locked.ok()) GTEST_SKIP() << "no file that nothing may write can be made here";
  const CommandResult readOnly = Play("\n\n\n\n");
  EXPECT_EQ(readOnly.exitCode, 1);
  EXPECT_NE(readOnly.err.find("nothing was played"), std::string::npos) << readOnly.err;
  EXPECT_EQ(readOnly.out.find("The clock on the wall says"), std::string::npos) << readOnly.out;
  EXPECT_EQ(ReadFile(prefs_), before);
}

TEST_F(TextMode, LanguageThatIsNotShippedExitsTwoAndWritesNothing) {
  fs::remove(content_ / "XML/Language/Language_pl.xml");
  for (const char* language : {"_pl", "_xx", "usa", "_US", "", "_usa_ar"}) {
    SCOPED_TRACE(language);
    const CommandResult run = Play("\n", std::string("--language ") + Quote(language));
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(run.err.find("--language"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(prefs_));
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

}  // namespace

namespace {

// The first launch's language screen: a language with only part of the story
// says which chapters it has (the fixture's Arabic has chapter 1), a whole one
// says nothing more.
TEST_F(TextMode, TheLanguageScreenSaysWhichLanguagesHaveOnlyPartOfTheStory) {
  const CommandResult run = Play("\nq\n", "--offline");  // Enter closes the start ad
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  EXPECT_NE(run.out.find("  15. Arabic (_ar), story chapters 1 (the others in US English)\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  1. English (US) (_usa)\n"), std::string::npos) << run.out;
}

}  // namespace
