#include "story/ActionStory.h"

#include "progress/GlobalVariables.h"

namespace game {

void ActionStory::SetAction(std::string_view actionFormat) {
  if (actionFormat.empty()) {
    GlobalVariables::Log().Error("Action prazana string.");
    return;
  }
  std::size_t end = actionFormat.find('_');
  function = std::string(actionFormat.substr(0, end));
  if (end == std::string_view::npos) {
    GlobalVariables::Log().Error("Action bez parametara: " + std::string(actionFormat));
    return;
  }
  while (end != std::string_view::npos) {
    const std::size_t start = end + 1;
    end = actionFormat.find('_', start);
    listParameter.emplace_back(actionFormat.substr(start, end == std::string_view::npos ? end : end - start));
  }
}

}  // namespace game
