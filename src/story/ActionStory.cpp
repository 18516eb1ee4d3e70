#include "story/ActionStory.h"

#include <algorithm>

#include "progress/GlobalVariables.h"

namespace game {

void ActionStory::SetAction(std::string_view actionFormat, engine::Log& log) {
  if (actionFormat.empty()) {
    log.Error("Action prazana string.");
    return;
  }
  std::size_t end = actionFormat.find('_');
  function = std::string(actionFormat.substr(0, end));
  if (end == std::string_view::npos) {
    log.Error("Action bez parametara: " + std::string(actionFormat));
    return;
  }
  listParameter.reserve(listParameter.size() +
                        static_cast<std::size_t>(std::count(actionFormat.begin(), actionFormat.end(), '_')));
  while (end != std::string_view::npos) {
    const std::size_t start = end + 1;
    end = actionFormat.find('_', start);
    listParameter.emplace_back(actionFormat.substr(start, end == std::string_view::npos ? end : end - start));
  }
}

void ActionStory::SetAction(std::string_view actionFormat) { SetAction(actionFormat, GlobalVariables::Log()); }

}  // namespace game
