/*
 * Composes the line, strips its marks, shapes the letters and only then reorders them for display.
 * Shaping has to come first because it picks each form from the neighbours in logical order. One
 * status runs through all the ICU calls and is checked after each stage, so a failure throws
 * instead of yielding a wrong reference.
 */
#include "IcuReference.h"

#include <unicode/normalizer2.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ushape.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace rtltest {

namespace {

// ICU warnings are negative codes and do not count as failures, so they pass.
void Check(UErrorCode status, const char* what) {
  if (U_FAILURE(status)) throw std::runtime_error(std::string(what) + ": " + u_errorName(status));
}

// Steps by whole code points, one or two UTF-16 units each. Precomposed letters such as U+0623 are
// letters, not marks, and stay.
icu::UnicodeString WithoutMarks(const icu::UnicodeString& text) {
  icu::UnicodeString out;
  for (int32_t i = 0; i < text.length();) {
    const UChar32 c = text.char32At(i);
    if (u_charType(c) != U_NON_SPACING_MARK) out.append(c);
    i += U16_LENGTH(c);
  }
  return out;
}

}  // namespace

std::string IcuShapeRightToLeft(std::string_view utf8Line) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  Check(status, "nfc");
  const icu::UnicodeString composed =
      nfc->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(utf8Line.data(), static_cast<int32_t>(utf8Line.size()))), status);
  Check(status, "normalize");
  const icu::UnicodeString logical = WithoutMarks(composed);

  // GROW_SHRINK lets a lam-alef pair take one slot instead of leaving a
  // space beside the ligature.
  const uint32_t options = U_SHAPE_LETTERS_SHAPE | U_SHAPE_LENGTH_GROW_SHRINK | U_SHAPE_TEXT_DIRECTION_LOGICAL;
  // The extra unit keeps the buffer non-empty for an empty line.
  std::vector<UChar> shaped(static_cast<size_t>(logical.length()) * 2 + 1);
  const int32_t shapedLen = u_shapeArabic(logical.getBuffer(), logical.length(), shaped.data(),
                                          static_cast<int32_t>(shaped.size()), options, &status);
  Check(status, "u_shapeArabic");

  std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), &ubidi_close);
  // The bidi object refers to this text without copying it, so shaped must stay alive and
  // unchanged until the reordered text is written. UBIDI_RTL fixes the base direction even when a
  // line begins with Latin letters.
  ubidi_setPara(bidi.get(), shaped.data(), shapedLen, UBIDI_RTL, nullptr, &status);
  Check(status, "ubidi_setPara");
  std::vector<UChar> visual(static_cast<size_t>(shapedLen) + 1);
  const int32_t visualLen = ubidi_writeReordered(bidi.get(), visual.data(), static_cast<int32_t>(visual.size()),
                                                 UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS, &status);
  Check(status, "ubidi_writeReordered");

  // Joiners did their job during shaping; neither side should draw them.
  icu::UnicodeString result(visual.data(), visualLen);
  result.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x200C)), icu::UnicodeString());
  result.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x200D)), icu::UnicodeString());
  std::string out;
  result.toUTF8String(out);
  return out;
}

}  // namespace rtltest
