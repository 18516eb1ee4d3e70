#pragma once
// The display form of a bubble text, kept apart from the bubble so that it
// can be checked without a scene: the player's name put in, long texts
// wrapped at a fixed width, and right-to-left texts shaped row by row.
//
// Widths and lengths count code points, not bytes: Arabic letters take two
// bytes each, and wrapping by bytes would halve their rows.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game::bubble {

inline constexpr std::string_view kNameMarker = "****";
inline constexpr std::size_t kWrapWidth = 32;
inline constexpr std::size_t kWrapWidthRightToLeft = 40;

std::size_t CodePointCount(std::string_view utf8);

// Every "****" replaced by name.
std::string PutInName(std::string_view text, std::string_view name);

// Word wrapping on single spaces. A line break goes before a word that would
// bring the running count (word lengths plus one per space) to width or
// beyond; each row but the last keeps the space after its last word. A text
// of at most width code points comes back as it is. Line breaks already in
// the text are not counted.
std::string WrapWords(std::string_view text, std::size_t width);

// Splits at '\n' (an empty text is one empty row).
std::vector<std::string> SplitRows(std::string_view text);
std::string JoinRows(const std::vector<std::string>& rows);

// The whole display form for a language suffix. For "_ar" and "_ir": wrapped
// at the wider width, leading "." and "!" moved to the end, then every row
// shaped on its own so that rows stay in reading order top to bottom.
std::string FormatLine(std::string_view text, std::string_view playerName, std::string_view language);

// An answer text for the language: as written, except that "_ar" and "_ir"
// get the period fix and the shaping (no name, no wrapping).
std::string FormatAnswer(std::string_view text, std::string_view language);

}  // namespace game::bubble
