#pragma once
// How every command answers on standard error: wrong arguments print the
// message and the command's usage and exit 2; other failures exit 1.

#include <iostream>
#include <string>
#include <string_view>

namespace app {

inline int ReportUsage(std::string_view command, std::string_view usage, const std::string& message) {
  std::cerr << "storygame " << command << ": " << message << '\n' << usage << '\n';
  return 2;
}

inline int ReportFailure(std::string_view command, const std::string& message) {
  std::cerr << "storygame " << command << ": " << message << '\n';
  return 1;
}

}  // namespace app
