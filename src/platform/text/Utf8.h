#pragma once
// UTF-8 <-> code points. Lenient on input: text comes from content files
// and stored preferences, so a bad byte must not stop a line; it is drawn,
// printed and reported as U+FFFD.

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

}  // namespace platform
