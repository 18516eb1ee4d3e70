#pragma once
// The commands of the storygame program. Each takes the words after its own
// name, prints to standard output (errors to standard error) and returns the
// process exit code.

#include <string>
#include <vector>

namespace app {

int InspectCommand(const std::vector<std::string>& words);
int PrefsCommand(const std::vector<std::string>& words);
int RunCommand(const std::vector<std::string>& words);

}  // namespace app
