#pragma once
// UTF-8 <-> code points. Lenient on input: text comes from content files
// and stored preferences, so a bad byte must not stop a line; it is drawn,
// printed and reported as U+FFFD.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr char32_t kReplacementChar = U'\uFFFD';

// Each ill-formed sequence (stray continuation byte, truncated or overlong
// sequence, surrogate, value above U+10FFFF) becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

void AppendUtf8(char32_t cp, std::string& out);

// Whether the text is well-formed UTF-8 (no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);
// The text with each ill-formed sequence replaced by U+FFFD, as it is drawn.
std::string ReplaceInvalidUtf8(std::string_view text);
// Byte offset of the first ill-formed sequence, or npos.
std::size_t FirstInvalidUtf8(std::string_view text);

// Whether every byte is ASCII, which is valid UTF-8 as it stands. Readers
// test every text they keep, most of it is short and ASCII, and this test
// is inline so that such a text costs no call; eight bytes are tested at a time.
inline bool IsAscii(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::uint64_t block = 0;
  if (text.size() < sizeof block) {
    for (const char c : text)
      if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
  }
  // The last block overlaps the one before it rather than leaving a tail.
  for (std::size_t i = 0; i + sizeof block < text.size(); i += sizeof block) {
    std::memcpy(&block, text.data() + i, sizeof block);
    if (block & kHighBits) return false;
  }
  std::memcpy(&block, text.data() + text.size() - sizeof block, sizeof block);
  return (block & kHighBits) == 0;
}

}  // namespace platform
