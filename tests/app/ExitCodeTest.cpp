// One rule for every command: 0 done, 1 content or store errors, 2 wrong
// arguments; and each command prints its own usage.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "CommandRunner.h"

namespace {

using apptest::Quote;
using apptest::RunStorygame;
using apptest::ScratchDir;

const std::string kBundled = std::string(SG_SOURCE_DIR) + "/content";

// Each row is run as a process of its own. The text looked for on standard error is checked along
// with the code, so a command that fails with the right code for another reason is still caught.
TEST(ExitCodes, SameFaultSameCodeFromEveryCommand) {
  ScratchDir scratch;
  // Quoted once here because it is only ever pasted into shell command lines. The script path
  // stays plain, since the stream below opens it directly, and is quoted where a row uses it.
  const std::string store = Quote((scratch / "prefs.db").string());
  const std::string script = (scratch / "wait.script").string();
  // The unnamed stream is closed at the end of this statement, so the script is complete on disk
  // before a command reads it.
  std::ofstream(script) << "wait 0\n";
  const struct {
    std::string words;
    int exitCode;
    const char* says;
  } cases[] = {
      // A content folder that does not exist.
      {"run --headless --content /nonexistent --prefs " + store + " --script " + Quote(script), 1,
       "content folder \"/nonexistent\" does not exist"},
      {"run --content /nonexistent --prefs " + store, 1, "content folder \"/nonexistent\" does not exist"},
      {"inspect book --content /nonexistent --prefs " + store, 1, "content folder \"/nonexistent\" does not exist"},
      {"inspect scene --content /nonexistent --prefs " + store + " --chapter 0 --scene 0", 1,
       "content folder \"/nonexistent\" does not exist"},
      // A store in a folder that does not exist.
      {"prefs --prefs /nonexistent/p.db list", 1, "/nonexistent/p.db"},
      {"inspect book --content " + Quote(kBundled) + " --prefs /nonexistent/p.db --write", 1, "/nonexistent/p.db"},
      {"run --headless --content " + Quote(kBundled) + " --prefs /nonexistent/p.db --script " + Quote(script), 1,
       "/nonexistent/p.db"},
      // Wrong words.
      {"frobnicate", 2, "unknown command \"frobnicate\""},
      {"run --bogus", 2, "unknown option --bogus"},
      {"inspect book --bogus", 2, "unknown option --bogus"},
      {"prefs --prefs " + store + " list --bogus", 2, "unknown option --bogus"},
      {"run --headless --content " + Quote(kBundled) + " --prefs " + store + " --script " + Quote(script) + " --step 2",
       2, "--step"},
  };
  // EXPECT rather than ASSERT, so one failing row does not hide the rows after it; the words are
  // printed to tell which row it was.
  for (const auto& fault : cases) {
    const auto result = RunStorygame(fault.words, scratch.path());
    EXPECT_EQ(result.exitCode, fault.exitCode) << fault.words << ": " << result.err;
    EXPECT_NE(result.err.find(fault.says), std::string::npos) << fault.words << ": " << result.err;
  }
}

// Takes the output of "COMMAND --help" as the reference, checks its content once, and then
// requires the other ways of asking for help to print exactly the same text.
TEST(ExitCodes, EveryCommandPrintsItsOwnUsage) {
  ScratchDir scratch;
  const struct {
    const char* command;
    std::vector<std::string> mentions;
  } cases[] = {
      {"run",
       {"--headless", "--script FILE", "--content DIR", "--prefs FILE", "--scene NAME", "--step SECONDS", "--verbose",
        "--help"}},
      {"inspect", {"book", "scene", "--content DIR", "--prefs FILE", "--chapter I", "--scene J", "--write", "--help"}},
      {"prefs",
       {"list", "get KEY", "set KEY VALUE", "delete KEY", "clear", "import JSONFILE", "--prefs FILE", "--int",
        "--float", "--text", "--help"}},
  };
  for (const auto& command : cases) {
    const auto help = RunStorygame(std::string(command.command) + " --help", scratch.path());
    EXPECT_EQ(help.exitCode, 0) << command.command;
    EXPECT_TRUE(help.out.starts_with(std::string("usage: storygame ") + command.command)) << help.out;
    // The two leading spaces tie a mention to the start of an entry: "  scene" is not satisfied by
    // "  --scene J", so the subcommand and the option must both be listed.
    for (const std::string& mention : command.mentions)
      EXPECT_NE(help.out.find("  " + mention), std::string::npos) << command.command << " " << mention;
    EXPECT_EQ(RunStorygame(std::string("help ") + command.command, scratch.path()).out, help.out);
    // --help wins over whatever else the words say, and nothing runs.
    EXPECT_EQ(RunStorygame(std::string(command.command) + " --bogus --help", scratch.path()).out, help.out);
  }
  // Without a command, --help describes the whole program: it has to name the three commands and
  // point to their own help.
  const auto program = RunStorygame("--help", scratch.path());
  EXPECT_EQ(program.exitCode, 0);
  for (const char* mention : {"run", "inspect", "prefs", "storygame COMMAND --help"})
    EXPECT_NE(program.out.find(mention), std::string::npos) << mention;
}

}  // namespace
