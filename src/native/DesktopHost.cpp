#include "native/DesktopHost.h"

#include "progress/GlobalVariables.h"

namespace game {

bool DesktopHost::CallMethod(const HostCall& call) {
  std::string text = "HOST: " + call.method + "(";
  for (std::size_t i = 0; i < call.arguments.size(); ++i)
    text += (i ? ", \"" : "\"") + call.arguments[i] + "\"";
  GlobalVariables::Log().Info(text + ")");
  calls_.push_back(call);
  return true;
}

}  // namespace game
