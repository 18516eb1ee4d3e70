/*
 * Decodes, checks and repairs UTF-8 through one shared walker, so all three agree on where an
 * ill-formed sequence begins and ends. Walk hands each character to a callback that can end the
 * walk by returning false: the check stops at the first bad sequence, while decoding and repair
 * run to the end of the text.
 */
#include "platform/text/Utf8.h"

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the leading run of ASCII bytes. Readers check every text they
// keep and most of it is ASCII, so eight bytes are tested at a time.
std::size_t AsciiPrefix(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::size_t i = 0;
  for (std::uint64_t block; i + sizeof block <= text.size(); i += sizeof block) {
    // The text may start at any address, so the bytes are copied rather than read through a cast
    // pointer. The mask tests the top bit of each byte, which makes byte order irrelevant.
    std::memcpy(&block, text.data() + i, sizeof block);
    // Some byte in this block is not ASCII; the byte loop below finds which, and also covers a
    // tail shorter than eight.
    if (block & kHighBits) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

}  // namespace

// Calls emit(code point or U+FFFD, offset, valid) for each character.
template <typename Emit>
void Walk(std::string_view utf8, Emit&& emit) {
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      if (!emit(char32_t{lead}, i, true)) return;
      ++i;
      continue;
    }
    size_t extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
      if (!emit(kReplacementChar, i, false)) return;
      ++i;
      continue;
    }
    size_t taken = 1;
    while (taken <= extra && i + taken < utf8.size() &&
           IsContinuation(static_cast<unsigned char>(utf8[i + taken]))) {
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + taken]) & 0x3F);
      ++taken;
    }
    // A short sequence swallows only the bytes that looked like its own, so
    // the next lead byte still starts a character of its own.
    const bool complete = taken == extra + 1;
    // Complete sequences can still be refused: ED A0 80 gives the surrogate 0xD800, and F4 90 80
    // 80 gives 0x110000.
    const bool valid = complete && cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    if (!emit(valid ? cp : kReplacementChar, i, valid)) return;
    // taken includes the lead byte, so the walk moves on even when nothing fitting followed. E2 82
    // 41 emits one U+FFFD for two bytes, then 'A'.
    i += taken;
  }
}

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  Walk(utf8, [&](char32_t cp, size_t, bool) {
    out.push_back(cp);
    return true;
  });
  return out;
}

std::size_t FirstInvalidUtf8(std::string_view text) {
  const std::size_t skipped = AsciiPrefix(text);
  std::size_t found = std::string_view::npos;
  Walk(text.substr(skipped), [&](char32_t, size_t at, bool valid) {
    // Walk counts from the cut, so the skipped bytes are added back: "abc" followed by FF skips 3,
    // fails at 0 and reports 3.
    if (!valid) found = skipped + at;
    return valid;
  });
  return found;
}

bool IsValidUtf8(std::string_view text) { return FirstInvalidUtf8(text) == std::string_view::npos; }

std::string ReplaceInvalidUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  // U+FFFD takes three bytes and may replace a single one, so the result can outgrow the input;
  // the spare eight cover four such bytes.
  out.reserve(text.size() + 8);
  Walk(text, [&](char32_t cp, size_t, bool) {
    AppendUtf8(cp, out);
    return true;
  });
  return out;
}

// Writes the lead byte with the top bits, then six bits per byte: U+FFFD becomes EF BF BD.
// Surrogates and values above U+10FFFF are not checked for.
void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace platform
