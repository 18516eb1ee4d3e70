// The diagnostic word count of the scene reader: a few fillers, markers and
// the story's names are dropped before the spaces are counted.
//
// The replacements run one after the other over the whole text, each left to
// right without looking at its own result again. The count is taken for
// every line read, so each pass is kept cheap:
// - a pass whose pattern holds a character the line lacks is skipped. That is
//   safe because replacements only remove characters or leave a space where
//   the pattern had one, so no pass brings in a character that was not there;
// - candidates are the positions holding the pattern's first two characters,
//   found sixteen positions at a time;
// - no replacement is longer than what it replaces, so the text is rewritten
//   in place.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "story/Parser.h"

namespace game {

namespace {

struct Replacement {
  std::string_view from;
  std::string_view to;
};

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

// Each character that occurs in a pattern gets one bit; a text's mask is
// the union of its characters' bits (one lookup per character, no branch).
using CharMask = std::uint32_t;

constexpr std::array<CharMask, 256> kCharBits = [] {
  std::array<CharMask, 256> bits{};
  int next = 0;
  for (const Replacement& r : kReplacements)
    for (const char c : r.from) {
      CharMask& bit = bits[static_cast<unsigned char>(c)];
      if (bit == 0) bit = CharMask{1} << next++;
    }
  return bits;
}();

constexpr CharMask MaskOf(std::string_view text) {
  CharMask mask = 0;
  for (const char c : text) mask |= kCharBits[static_cast<unsigned char>(c)];
  return mask;
}

constexpr std::array<CharMask, kReplacements.size()> kNeeds = [] {
  std::array<CharMask, kReplacements.size()> needs{};
  for (std::size_t i = 0; i < kReplacements.size(); ++i) needs[i] = MaskOf(kReplacements[i].from);
  return needs;
}();

static_assert(std::all_of(kReplacements.begin(), kReplacements.end(),
                          [](const Replacement& r) { return !r.from.empty() && r.to.size() <= r.from.size(); }));

using Bytes16 = unsigned char __attribute__((vector_size(16)));

// Zero bytes kept after the text, so that the search below may read whole
// blocks past its end; no pattern holds a zero byte.
constexpr std::size_t kPadding = sizeof(Bytes16) + 1;

// First position p >= start with text[p] == a and text[p + 1] == b, p + 1 < size; or size.
// text[size, size + kPadding) must be zero.
std::size_t FindPair(const char* text, std::size_t size, std::size_t start, char a, char b) {
  if constexpr (std::endian::native == std::endian::little) {
    const Bytes16 first = Bytes16{} + static_cast<unsigned char>(a);
    const Bytes16 second = Bytes16{} + static_cast<unsigned char>(b);
    for (std::size_t at = start; at < size; at += sizeof(Bytes16)) {
      Bytes16 here;
      Bytes16 next;
      std::memcpy(&here, text + at, sizeof here);
      std::memcpy(&next, text + at + 1, sizeof next);
      const auto hits = (here == first) & (next == second);
      std::uint64_t halves[2];
      std::memcpy(halves, &hits, sizeof halves);
      // A hit needs text[p + 1] == b, which the zero padding never is.
      if (halves[0] != 0) return at + static_cast<std::size_t>(std::countr_zero(halves[0])) / 8;
      if (halves[1] != 0) return at + 8 + static_cast<std::size_t>(std::countr_zero(halves[1])) / 8;
    }
    return size;
  } else {
    for (std::size_t at = start; at + 1 < size; ++at)
      if (text[at] == a && text[at + 1] == b) return at;
    return size;
  }
}

// Position of the first occurrence of r.from at or after start in text[0, size), or size.
std::size_t Find(const char* text, std::size_t size, std::size_t start, const Replacement& r) {
  const std::size_t length = r.from.size();
  if (length == 1) {
    const void* hit = start < size ? std::memchr(text + start, r.from[0], size - start) : nullptr;
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text) : size;
  }
  for (std::size_t at = FindPair(text, size, start, r.from[0], r.from[1]); at < size;
       at = FindPair(text, size, at + 1, r.from[0], r.from[1])) {
    if (at + length > size) return size;
    if (std::equal(r.from.begin() + 2, r.from.end(), text + at + 2)) return at;
  }
  return size;
}

// Applies one replacement to text[0, size) in place, keeping the padding
// zero; returns the new size.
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
  std::memset(text + write, 0, kPadding);
  return write;
}

}  // namespace

std::int32_t Parser::CountWords(std::string_view text) {
  const CharMask present = MaskOf(text);

  // Lines are short; longer ones take the heap.
  std::array<char, 512 + kPadding> local;
  std::string large;
  char* words = local.data();
  if (text.size() + kPadding > local.size()) {
    large.resize(text.size() + kPadding);
    words = large.data();
  }
  std::memcpy(words, text.data(), text.size());
  std::memset(words + text.size(), 0, kPadding);

  std::size_t size = text.size();
  for (std::size_t i = 0; i < kReplacements.size(); ++i)
    if ((kNeeds[i] & ~present) == 0) size = ReplaceAll(words, size, kReplacements[i]);
  // Splitting at every space keeps empty pieces, so the count is spaces + 1.
  return static_cast<std::int32_t>(std::count(words, words + size, ' ')) + 1;
}

}  // namespace game
