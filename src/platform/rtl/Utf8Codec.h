#pragma once
// UTF-8 <-> code points for the right-to-left shaper. Lenient on input:
// text comes from content files, so a bad byte must not stop a line.

#include <string>
#include <string_view>
#include <vector>

namespace platform::rtl {

inline constexpr char32_t kReplacementChar = U'\uFFFD';

// Each ill-formed sequence (stray continuation byte, truncated or overlong
// sequence, surrogate, value above U+10FFFF) becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

void AppendUtf8(char32_t cp, std::string& out);

}  // namespace platform::rtl
