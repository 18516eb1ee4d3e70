#pragma once
// How every command ends. One rule for the exit code, whatever the command:
//   0  done;
//   1  the content, the preference store or a file the command was given to
//      read could not be used (the message says which and why);
//   2  the command line itself is wrong (unknown or missing words, a value
//      of the wrong form, a scene that does not exist, a script that cannot
//      be read or has errors: the script is part of the command); the
//      synopsis follows the message.

#include <iostream>
#include <string>

#include "app/CommandSyntax.h"

namespace app {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitWrongArguments = 2;

inline int ReportUsage(const CommandSyntax& command, const std::string& message) {
  std::cerr << "storygame " << command.name << ": " << message << '\n'
            << SynopsisOf(command) << "(storygame " << command.name << " --help lists every option)\n";
  return kExitWrongArguments;
}

inline int ReportFailure(const CommandSyntax& command, const std::string& message) {
  std::cerr << "storygame " << command.name << ": " << message << '\n';
  return kExitFailed;
}

inline int PrintHelp(const CommandSyntax& command) {
  std::cout << UsageOf(command);
  return kExitDone;
}

}  // namespace app
