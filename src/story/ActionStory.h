#pragma once
// One parsed action call of a line or an answer: a function name and its
// parameters, written in content as the pieces of "Name_param_param".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
}  // namespace engine

namespace game {

class ActionStory {
 public:
  ActionStory() = default;
  // Parse the call text; the first logs through the story state's log.
  explicit ActionStory(std::string_view actionFormat) { SetAction(actionFormat); }
  ActionStory(std::string_view actionFormat, engine::Log& log) { SetAction(actionFormat, log); }

  // Splits the call text at every "_". An empty text leaves the call without
  // a function; a text without "_" keeps its function and no parameters.
  // Both are logged. Calling it again appends further parameters.
  void SetAction(std::string_view actionFormat, engine::Log& log);
  void SetAction(std::string_view actionFormat);

  std::optional<std::string> function;
  std::vector<std::string> listParameter;
};

}  // namespace game
