// The diagnostic word count of the scene reader: a few fillers, markers and
// the story's names are dropped before the spaces are counted.
#include <algorithm>
#include <array>
#include <utility>

#include "story/Parser.h"

namespace game {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kReplacements = {{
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

// Replaces every occurrence, left to right, without looking at the result again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to, std::string& scratch) {
  std::size_t found = text.find(from);
  if (found == std::string::npos) return;
  scratch.clear();
  std::size_t start = 0;
  while (found != std::string::npos) {
    scratch.append(text, start, found - start);
    scratch.append(to);
    start = found + from.size();
    found = text.find(from, start);
  }
  scratch.append(text, start, std::string::npos);
  text.swap(scratch);
}

}  // namespace

std::int32_t Parser::CountWords(std::string_view text) {
  std::string words(text);
  std::string scratch;
  for (const auto& [from, to] : kReplacements) ReplaceAll(words, from, to, scratch);
  // Splitting at every space keeps empty pieces, so the count is spaces + 1.
  return static_cast<std::int32_t>(std::count(words.begin(), words.end(), ' ')) + 1;
}

}  // namespace game
