#include "story/ActionStory.h"

#include "progress/GlobalVariables.h"

namespace game {

namespace {

// Separators are few and far apart, so they are found by jumps rather than
// by testing every character.
std::size_t CountOf(std::string_view text, char separator) {
  std::size_t count = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, at + 1))
    ++count;
  return count;
}

}  // namespace

void ActionStory::SetAction(std::string_view actionFormat, engine::Log& log) {
  if (actionFormat.empty()) {
    log.Error("Action prazana string.");
    return;
  }
  const std::size_t end = actionFormat.find('_');
  function.emplace(actionFormat.substr(0, end));
  if (end == std::string_view::npos) {
    log.Error("Action bez parametara: " + std::string(actionFormat));
    return;
  }
  std::string_view rest = actionFormat.substr(end + 1);
  // Counted first, so that the parameters take one allocation.
  listParameter.reserve(listParameter.size() + 1 + CountOf(rest, '_'));
  for (std::size_t at = rest.find('_'); at != std::string_view::npos; at = rest.find('_')) {
    listParameter.emplace_back(rest.substr(0, at));
    rest.remove_prefix(at + 1);
  }
  listParameter.emplace_back(rest);
}

void ActionStory::SetAction(std::string_view actionFormat) { SetAction(actionFormat, GlobalVariables::Log()); }

}  // namespace game
