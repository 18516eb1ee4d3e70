#include "app/Commands.h"

namespace app {
int InspectCommand(const std::vector<std::string>&) { return 0; }
}  // namespace app
