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

// text with every occurrence of replacement.from, found from at on, replaced.
std::string ReplaceAll(std::string_view text, std::size_t at, const Replacement& replacement) {
  std::string result;
  result.reserve(text.size());
  std::size_t start = 0;
  for (; at != std::string_view::npos; at = text.find(replacement.from, start)) {
    result.append(text.substr(start, at - start)).append(replacement.to);
    start = at + replacement.from.size();
  }
  result.append(text.substr(start));
  return result;
}

}  // namespace

std::int32_t CountWords(std::string_view text) {
  std::string replaced;  // the text once a replacement has changed it
  std::string_view words = text;
  for (const Replacement& replacement : kReplacements) {
    const std::size_t at = words.find(replacement.from);
    if (at == std::string_view::npos) continue;
    replaced = ReplaceAll(words, at, replacement);
    words = replaced;
  }
  return static_cast<std::int32_t>(std::count(words.begin(), words.end(), ' ')) + 1;
}

}  // namespace game
