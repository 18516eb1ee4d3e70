#include "platform/rtl/RightToLeft.h"

#include <fribidi.h>

#include <array>
#include <limits>
#include <vector>

#include "platform/text/Utf8.h"

namespace platform {

namespace {

using platform::AppendUtf8;
using platform::DecodeUtf8;

// Harakat and Quranic annotation marks, drawn above or below a letter. The
// renderer has no mark positioning, so they would show as stray glyphs.
bool IsVowelMark(char32_t c) {
  return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
         (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 ||
         (c >= 0x06EA && c <= 0x06ED) || (c >= 0x08D3 && c <= 0x08FF) ||
         (c >= 0xFE70 && c <= 0xFE7F && c != 0xFE73 && c != 0xFE75);
}

// Some marks are part of the letter, not a vowel: text typed decomposed
// (alef + hamza above, heh goal + hamza) would lose its hamza or madda if the
// mark were simply dropped, so these pairs are composed first.
char32_t ComposeWithMark(char32_t base, char32_t mark) {
  struct Pair {
    char32_t base, mark, composed;
  };
  static constexpr std::array<Pair, 8> kPairs{{
      {0x0627, 0x0653, 0x0622},  // alef + madda
      {0x0627, 0x0654, 0x0623},  // alef + hamza above
      {0x0648, 0x0654, 0x0624},  // waw + hamza above
      {0x0627, 0x0655, 0x0625},  // alef + hamza below
      {0x064A, 0x0654, 0x0626},  // yeh + hamza above
      {0x06D5, 0x0654, 0x06C0},  // ae + hamza above
      {0x06C1, 0x0654, 0x06C2},  // heh goal + hamza above
      {0x06D2, 0x0654, 0x06D3},  // yeh barree + hamza above
  }};
  for (const Pair& p : kPairs) {
    if (p.base == base && p.mark == mark) return p.composed;
  }
  return 0;
}

std::u32string WithoutVowelMarks(const std::u32string& in) {
  std::u32string out;
  out.reserve(in.size());
  for (char32_t c : in) {
    if (!out.empty()) {
      if (char32_t composed = ComposeWithMark(out.back(), c)) {
        out.back() = composed;
        continue;
      }
    }
    if (!IsVowelMark(c)) out.push_back(c);
  }
  return out;
}

bool HasRightToLeftLetter(const std::u32string& text) {
  for (char32_t c : text) {
    const FriBidiCharType type = fribidi_get_bidi_type(c);
    if (type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL) return true;
  }
  return false;
}

// Invisible characters that steer joining or direction. They have done their
// work once the line is shaped and ordered; the font would draw them as boxes.
// U+FEFF is also what the ligature step leaves where lam and alef became one.
bool IsInvisibleControl(char32_t c) {
  if (c == 0x200E || c == 0x200F || c == 0x061C) return true;  // LRM, RLM, ALM
  return FRIBIDI_IS_EXPLICIT_OR_BN(fribidi_get_bidi_type(c));
}

std::u32string ShapeLine(const std::u32string& logical) {
  const std::vector<FriBidiChar> text(logical.begin(), logical.end());
  const FriBidiChar* chars = text.data();
  const auto len = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> levels(text.size());
  std::vector<FriBidiArabicProp> joining(text.size());

  fribidi_get_bidi_types(chars, len, types.data());
  fribidi_get_bracket_types(chars, len, types.data(), brackets.data());
  FriBidiParType base = FRIBIDI_PAR_RTL;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) == 0) {
    return logical;  // allocation failure inside the library: better unshaped than nothing
  }

  // Joining and shaping work on the logical order, with the levels as they
  // were resolved; reordering afterwards rewrites the levels.
  fribidi_get_joining_types(chars, len, joining.data());
  fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
  std::vector<FriBidiChar> shaped = text;
  fribidi_shape(FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAGS_ARABIC, levels.data(), len, joining.data(),
                shaped.data());
  if (fribidi_reorder_line(FRIBIDI_FLAG_REORDER_NSM, types.data(), len, 0, base, levels.data(), shaped.data(),
                           nullptr) == 0) {
    return logical;
  }

  std::u32string out;
  out.reserve(shaped.size());
  for (FriBidiChar c : shaped) {
    if (!IsInvisibleControl(c)) out.push_back(static_cast<char32_t>(c));
  }
  return out;
}

}  // namespace

std::string ShapeRightToLeft(std::string_view utf8Line) {
  std::string out;
  out.reserve(utf8Line.size() * 3 / 2);
  size_t start = 0;
  while (true) {
    const size_t end = utf8Line.find('\n', start);
    const std::string_view piece = utf8Line.substr(start, end == std::string_view::npos ? end : end - start);
    std::u32string line = DecodeUtf8(piece);
    // A line with nothing to turn around is left as it came; only bad bytes
    // are replaced.
    if (HasRightToLeftLetter(line) && line.size() < static_cast<size_t>(std::numeric_limits<FriBidiStrIndex>::max())) {
      line = ShapeLine(WithoutVowelMarks(line));
    }
    for (char32_t c : line) AppendUtf8(c, out);
    if (end == std::string_view::npos) break;
    out.push_back('\n');
    start = end + 1;
  }
  return out;
}

std::vector<std::string> ShapeRightToLeftRows(const std::vector<std::string>& wrappedRows) {
  std::vector<std::string> shaped;
  shaped.reserve(wrappedRows.size());
  for (const std::string& row : wrappedRows) shaped.push_back(ShapeRightToLeft(row));
  return shaped;
}

}  // namespace platform
