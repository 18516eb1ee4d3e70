#pragma once
// Texts that come from the host, made safe to log: control bytes and bytes
// that are not UTF-8 are shown as \xHH escapes, and a long text is cut, so a
// host message cannot write terminal escapes or flood the log.

#include <string>
#include <string_view>
#include <vector>

namespace game {

inline constexpr std::size_t kLoggedTextLimit = 200;

std::string LogSafe(std::string_view text);

// "a#b#c" -> {"a", "b", "c"}; an empty text is one empty field.
std::vector<std::string> SplitFields(std::string_view text);

}  // namespace game
