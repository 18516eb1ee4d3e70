// The diagnostic word count of the scene reader: a few fillers, markers and
// the story's names are dropped before the spaces are counted.
//
// The replacements run one after the other over the whole text, each left to
// right without looking at its own result again. The count is taken for
// every line read, so each pass is kept cheap: candidates are found with
// memchr on the pattern's least common character, and since no replacement
// is longer than what it replaces the text is rewritten in place.
#include <algorithm>
#include <array>
#include <cstring>

#include "story/Parser.h"

namespace game {

namespace {

struct Replacement {
  std::string_view from;
  std::string_view to;
  std::size_t anchor;  // position in `from` of the character searched for
};

constexpr std::array<Replacement, 16> kReplacements = {{
    {" a ", " ", 1},
    {" the ", " ", 2},
    {" -", "", 1},
    {"... ", "", 0},
    {" ...", "", 1},
    {" ****", "", 1},
    {"**** ", "", 0},
    {"##", "", 0},
    {"#", "", 0},
    {"  ", " ", 0},
    {" Anna's", "", 1},
    {" Anna", "", 1},
    {" Steven's", "", 1},
    {" Steven", "", 1},
    {" Michael's", "", 1},
    {" Michael", "", 1},
}};

static_assert(std::all_of(kReplacements.begin(), kReplacements.end(),
                          [](const Replacement& r) { return r.to.size() <= r.from.size() && r.anchor < r.from.size(); }));

// Position of the first occurrence of r.from at or after start in text[0, size), or size.
std::size_t Find(const char* text, std::size_t size, std::size_t start, const Replacement& r) {
  const std::size_t length = r.from.size();
  const char anchor = r.from[r.anchor];
  std::size_t at = start + r.anchor;
  while (at + (length - r.anchor) <= size) {
    const void* hit = std::memchr(text + at, anchor, size - at - (length - r.anchor) + 1);
    if (!hit) break;
    const std::size_t candidate = static_cast<std::size_t>(static_cast<const char*>(hit) - text) - r.anchor;
    if (std::memcmp(text + candidate, r.from.data(), length) == 0) return candidate;
    at = candidate + r.anchor + 1;
  }
  return size;
}

// Applies one replacement to text[0, size) in place; returns the new size.
std::size_t ReplaceAll(char* text, std::size_t size, const Replacement& r) {
  std::size_t found = Find(text, size, 0, r);
  if (found == size) return size;
  std::size_t write = found;
  while (found != size) {
    std::memcpy(text + write, r.to.data(), r.to.size());
    write += r.to.size();
    const std::size_t read = found + r.from.size();
    found = Find(text, size, read, r);
    std::memmove(text + write, text + read, found - read);
    write += found - read;
  }
  return write;
}

}  // namespace

std::int32_t Parser::CountWords(std::string_view text) {
  std::string words(text);
  std::size_t size = words.size();
  for (const Replacement& replacement : kReplacements) size = ReplaceAll(words.data(), size, replacement);
  // Splitting at every space keeps empty pieces, so the count is spaces + 1.
  return static_cast<std::int32_t>(std::count(words.data(), words.data() + size, ' ')) + 1;
}

}  // namespace game
