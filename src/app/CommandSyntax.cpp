/*
 * Builds the help texts from the syntax tables of the commands. UsageOf puts the synopsis first,
 * then the actions if there are some, the options and the exit codes; ProgramUsage lists the
 * commands themselves. Both lay out their rows with Table and return the text without printing it.
 */
#include "app/CommandSyntax.h"

#include <algorithm>

namespace app {

namespace {

// Added to each command's option list by UsageOf, so the commands' own tables leave it out.
const OptionSyntax kHelp{"--help", "", "print this text and exit"};

// Rows of two columns, the second aligned after the widest first one.
std::string Table(const std::vector<std::pair<std::string, std::string>>& rows) {
  // The width is counted in bytes. With "--content DIR" (13) as the widest entry, "--json" (6) is
  // followed by 13 - 6 + 2 = 9 spaces.
  std::size_t width = 0;
  for (const auto& [left, right] : rows) width = std::max(width, left.size());
  std::string text;
  for (const auto& [left, right] : rows) text += "  " + left + std::string(width - left.size() + 2, ' ') + right + '\n';
  return text;
}

// Leaves out the space when second is empty, so it does not widen the column.
std::string Joined(const std::string& first, const std::string& second) {
  return second.empty() ? first : first + " " + second;
}

}  // namespace

std::string SynopsisOf(const CommandSyntax& command) {
  return "usage: storygame " + Joined(command.name, command.synopsis) + '\n';
}

std::string UsageOf(const CommandSyntax& command) {
  std::string text = SynopsisOf(command);
  if (!command.actions.empty()) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const ActionSyntax& action : command.actions)
      rows.emplace_back(Joined(action.word, action.arguments), action.help);
    text += "actions:\n" + Table(rows);
  }
  std::vector<std::pair<std::string, std::string>> rows;
  for (const OptionSyntax& option : command.options) rows.emplace_back(Joined(option.name, option.value), option.help);
  rows.emplace_back(kHelp.name, kHelp.help);
  text += "options:\n" + Table(rows);
  text += "exit codes: 0 done, 1 content or store errors, 2 wrong arguments\n";
  return text;
}

std::string ProgramUsage(const std::vector<const CommandSyntax*>& commands) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const CommandSyntax* command : commands) rows.emplace_back(command->name, command->summary);
  return "usage: storygame COMMAND [WORDS...]   (no command: run)\n"
         "commands:\n" +
         Table(rows) +
         "Each command prints its own usage with: storygame COMMAND --help\n"
         "exit codes: 0 done, 1 content or store errors, 2 wrong arguments\n";
}

}  // namespace app
