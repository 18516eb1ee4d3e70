#include <iostream>

#include "app/Commands.h"

namespace app {
int InspectCommand(const std::vector<std::string>&) {
  std::cerr << "storygame inspect: not available yet\n";
  return 1;
}
}  // namespace app
