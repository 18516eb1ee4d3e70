#include <iostream>

#include "app/Commands.h"

namespace app {

// Until the engine can run scenes, "run" shows what the bundled book holds.
int RunCommand(const std::vector<std::string>& words) {
  (void)words;
  std::cerr << "storygame: run is not available yet; showing the bundled book instead\n";
  return InspectCommand({"book"});
}

}  // namespace app
