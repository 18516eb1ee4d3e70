// placeholder until the checker lands
#include "app/CommandMessages.h"
#include "app/Commands.h"
namespace app {
const CommandSpec& CheckSpec() {
  static const CommandSpec spec{"check", "--content DIR [--json]", "check the content", {}, {{"--content", "DIR", "the content folder (required)"}, {"--json", "", "print the findings as a JSON array"}}};
  return spec;
}
int CheckCommand(const std::vector<std::string>&) { return kExitDone; }
}  // namespace app
