#pragma once
// Right-to-left shaping for Arabic and Persian lines.
//
// The text renderer draws code points left to right and joins nothing, so a
// right-to-left line has to arrive already in display order with every letter
// replaced by its contextual presentation form (initial, medial, final,
// isolated; lam-alef as one ligature). That is what these functions produce.
//
// Shaping reorders a whole line: the first logical character ends up at the
// right edge. Wrapping the shaped text would therefore break lines in the
// wrong places and put the end of a sentence on the first row. Callers wrap
// the LOGICAL text first and then shape each row on its own
// (ShapeRightToLeftRows).
//
// What the output holds:
// - vowel marks (harakat, Quranic annotation marks) are dropped; the renderer
//   cannot stack them over the letters;
// - Western and Arabic-Indic digits are kept as written and a number keeps its
//   reading order ("25" stays "25");
// - Latin words inside Arabic keep their own left-to-right order;
// - no joiners, direction marks or ligature fillers are left behind;
// - a line without any right-to-left letter comes back unchanged.
// Invalid UTF-8 is replaced by U+FFFD and the rest of the line is kept.
// A '\n' inside the text separates lines that are shaped one by one.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One logical line (UTF-8) -> shaped UTF-8 in display order.
std::string ShapeRightToLeft(std::string_view utf8Line);

// Shapes each already-wrapped row on its own; same order and count as given.
std::vector<std::string> ShapeRightToLeftRows(const std::vector<std::string>& wrappedRows);

}  // namespace platform
