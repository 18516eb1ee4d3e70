#pragma once
// The commands of the storygame program. Each takes the words after its own
// name, prints to standard output (errors to standard error) and returns the
// process exit code (app/CommandMessages.h).

#include <string>
#include <vector>

#include "app/CommandSyntax.h"

namespace app {

int InspectCommand(const std::vector<std::string>& words);
int PrefsCommand(const std::vector<std::string>& words);
int RunCommand(const std::vector<std::string>& words);
int CheckCommand(const std::vector<std::string>& words);
int ExploreCommand(const std::vector<std::string>& words);
int SavesCommand(const std::vector<std::string>& words);
int WarpCommand(const std::vector<std::string>& words);
int TextCommand(const std::vector<std::string>& words);

// Each command's table of actions and options, for its usage and the program's.
const CommandSyntax& InspectSyntax();
const CommandSyntax& PrefsSyntax();
const CommandSyntax& RunSyntax();
const CommandSyntax& CheckSyntax();
const CommandSyntax& ExploreSyntax();
const CommandSyntax& SavesSyntax();
const CommandSyntax& WarpSyntax();
const CommandSyntax& TextSyntax();

}  // namespace app
