#include "story/WordCount.h"

#include <algorithm>
#include <array>
#include <string>

namespace game {

namespace {

struct Replacement {
  std::string_view from;
  std::string_view to;
};

// Applied one after the other, each to every occurrence, left to right
// without looking at its own result again.
constexpr std::array<Replacement, 16> kReplacements = {{
    {" a ", " "},
    {" the ", " "},
    {" -", ""},
    {"... ", ""},
    {" ...", ""},
    {" ****", ""},
    {"**** ", ""},
    {"##", ""},
    {"#", ""},
    {"  ", " "},
    {" Anna's", ""},
    {" Anna", ""},
    {" Steven's", ""},
    {" Steven", ""},
    {" Michael's", ""},
    {" Michael", ""},
}};

void ReplaceAll(std::string& text, const Replacement& replacement) {
  std::size_t at = text.find(replacement.from);
  if (at == std::string::npos) return;
  std::string result;
  result.reserve(text.size());
  std::size_t start = 0;
  for (; at != std::string::npos; at = text.find(replacement.from, start)) {
    result.append(text, start, at - start).append(replacement.to);
    start = at + replacement.from.size();
  }
  result.append(text, start);
  text = std::move(result);
}

}  // namespace

std::int32_t CountWords(std::string_view text) {
  std::string words(text);
  for (const Replacement& replacement : kReplacements) ReplaceAll(words, replacement);
  return static_cast<std::int32_t>(std::count(words.begin(), words.end(), ' ')) + 1;
}

}  // namespace game
