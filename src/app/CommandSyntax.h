#pragma once
// What a command accepts, written once: the parser checks the words against
// this table and the command's --help prints it, so the two cannot drift.

#include <string>
#include <vector>

namespace app {

struct OptionSyntax {
  std::string name;   // "--content"
  std::string value;  // what follows it ("DIR"); empty for a switch
  std::string help;
  // May be given more than once; Arguments::Values has every value in order.
  bool repeatable = false;
};

// A word of the command line that selects what the command does ("list"),
// with the words that follow it.
struct ActionSyntax {
  std::string word;
  std::string arguments;  // "KEY VALUE"; empty when none follow
  std::string help;
};

struct CommandSyntax {
  std::string name;      // "prefs"
  std::string synopsis;  // after "storygame <name> "
  std::string summary;   // one line, for the program's own usage
  std::vector<ActionSyntax> actions;
  std::vector<OptionSyntax> options;  // --help is added to every command
};

// "usage: storygame <name> <synopsis>", one line.
std::string SynopsisOf(const CommandSyntax& command);

// The synopsis and a line for each action and option.
std::string UsageOf(const CommandSyntax& command);

// The program's usage: every command with its summary, and where each
// command's own usage is.
std::string ProgramUsage(const std::vector<const CommandSyntax*>& commands);

}  // namespace app
