#pragma once
// A second, independent right-to-left shaper built on ICU, used only to
// cross-check the game's own.

#include <string>
#include <string_view>

namespace rtltest {

// Shapes and orders a logical Arabic/Persian line with a right-to-left base
// direction. Vowel marks are stripped from the input first (after composing
// to NFC, so a decomposed hamza or madda stays with its letter), because the
// game drops them too.
std::string IcuShapeRightToLeft(std::string_view utf8Line);

}  // namespace rtltest
