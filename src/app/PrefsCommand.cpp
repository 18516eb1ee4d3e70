#include "app/Commands.h"

namespace app {
int PrefsCommand(const std::vector<std::string>&) { return 0; }
}  // namespace app
