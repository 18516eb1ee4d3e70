#pragma once
// One parsed action call of a line or an answer: a function name and its
// parameters, written in content as the pieces of "Name_param_param".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ActionStory {
 public:
  ActionStory() = default;
  explicit ActionStory(std::string_view actionFormat) { SetAction(actionFormat); }

  // Splits the call text at every "_". An empty text leaves the call without
  // a function; a text without "_" keeps its function and no parameters.
  // Both are logged. Calling it again appends further parameters.
  void SetAction(std::string_view actionFormat);

  std::optional<std::string> function;
  std::vector<std::string> listParameter;
};

}  // namespace game
