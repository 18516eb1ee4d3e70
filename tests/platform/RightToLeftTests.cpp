/*
 * Tests the game's right-to-left shaper in two ways. A table of samples is compared with the ICU
 * reference and scanned for characters the renderer should not get, then single tests pin exact
 * glyphs, number order, joiners, broken UTF-8 and line handling. Expected strings are in display
 * order, so the last letter of a word comes first.
 */
#include "platform/rtl/RightToLeft.h"

#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include <ostream>
#include <string>
#include <vector>

#include "IcuReference.h"

namespace {

using platform::ShapeRightToLeft;
using platform::ShapeRightToLeftRows;

// Advances by one or two UTF-16 units, so a character outside the basic plane counts once. ICU
// turns malformed bytes into U+FFFD, so this also works on the broken inputs below.
std::u32string CodePoints(const std::string& utf8) {
  std::u32string out;
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
  for (int32_t i = 0; i < text.length(); i += U16_LENGTH(text.char32At(i))) out.push_back(text.char32At(i));
  return out;
}

// The longest entry is six hex digits, a space and the terminator, 8 of the 12 bytes.
std::string Hex(const std::string& utf8) {
  std::string out;
  char buf[12];
  for (char32_t c : CodePoints(utf8)) {
    snprintf(buf, sizeof buf, "%04X ", static_cast<unsigned>(c));
    out += buf;
  }
  return out;
}

struct Sample {
  const char* name;
  const char* text;
};

// GoogleTest finds this by its name and parameter type, and prints the sample's name in place of
// the raw bytes of the struct.
void PrintTo(const Sample& sample, std::ostream* os) { *os << sample.name; }

// Each name also becomes part of a test name, so names must still differ once spaces and hyphens
// are replaced by underscores.
const Sample kSamples[] = {
    {"greeting", "السلام عليكم"},
    {"hello world", "مرحبا بالعالم"},
    {"lam-alef and hamza", "لا أعرف، لماذا؟"},
    {"persian hello", "سلام دنیا"},
    {"persian letters", "من پژوهشگر هستم"},
    {"persian kaf and yeh", "گربه کوچک چاق ژاله را دید"},
    {"persian zwnj", "می‌خواهم به خانه‌ام بروم"},
    {"digits", "عمري 25 سنة"},
    {"two numbers", "من 3 کتاب و 120 صفحه دارم"},
    {"harakat", "مَرْحَبًا"},
    {"shadda and sukun", "كُتِبَ الدَّرْسُ"},
    {"persian ezafe mark", "خانهٔ من"},
    {"decomposed hamza", "\u0627\u0654\u0646\u0627"},  // alef + combining hamza, noon, alef
    {"latin inside", "أنا أحب Hello World كثيرا"},
    {"brackets", "قال (مرحبا) ثم ذهب!"},
    {"arabic-indic digits", "عمري ٢٥ سنة"},
    {"edge spaces", " سلام دنیا  "},
};

class CrossCheck : public ::testing::TestWithParam<Sample> {};

TEST_P(CrossCheck, MatchesIcu) {
  const std::string ours = ShapeRightToLeft(GetParam().text);
  const std::string icu = rtltest::IcuShapeRightToLeft(GetParam().text);
  EXPECT_EQ(ours, icu) << "ours: " << Hex(ours) << "\nicu:  " << Hex(icu);
}

// Whatever the sample, the renderer must get only drawable glyphs: every
// Arabic letter in a presentation form, no marks, no joiners or fillers.
TEST_P(CrossCheck, LeavesOnlyDrawableGlyphs) {
  for (char32_t c : CodePoints(ShapeRightToLeft(GetParam().text))) {
    SCOPED_TRACE(Hex(ShapeRightToLeft(GetParam().text)));
    // Both sets of Arabic digits have no joined forms and may stay as they are. U+0640 is exempt
    // here because the next check reports it as filler. Presentation forms start at U+FB50,
    // outside this range.
    EXPECT_FALSE(c >= 0x0621 && c <= 0x06FF && c != 0x0640 && !(c >= 0x0660 && c <= 0x0669) &&
                 !(c >= 0x06F0 && c <= 0x06F9) && c != 0x060C && c != 0x061F)
        << "unshaped letter or stray mark U+" << std::hex << static_cast<unsigned>(c);
    EXPECT_FALSE(c == 0xFEFF || c == 0x200C || c == 0x200D || c == 0x0640 || c == 0x200E || c == 0x200F)
        << "filler U+" << std::hex << static_cast<unsigned>(c);
    // All the samples are valid UTF-8, so a replacement character would mean the shaper itself
    // broke a sequence.
    EXPECT_NE(c, U'\uFFFD');
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, CrossCheck, ::testing::ValuesIn(kSamples),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores here:
                           // "lam-alef and hamza" becomes "lam_alef_and_hamza".
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (ch == ' ' || ch == '-') ch = '_';
                           }
                           return name;
                         });

TEST(ShapeRightToLeft, JoinsLamAlefIntoOneGlyphInDisplayOrder) {
  // seen (initial) + lam-alef (final ligature) + meem (isolated), right to left.
  EXPECT_EQ(ShapeRightToLeft("سلام"), "\uFEE1\uFEFC\uFEB3");
  // With no letter before it, the pair takes its isolated form, FEFB, not the final FEFC above.
  EXPECT_EQ(ShapeRightToLeft("لا"), "\uFEFB");
}

TEST(ShapeRightToLeft, ShapesPersianLetters) {
  // peh initial, zheh final; gaf initial + cheh final.
  EXPECT_EQ(ShapeRightToLeft("پژ"), "\uFB8B\uFB58");
  EXPECT_EQ(ShapeRightToLeft("گچ"), "\uFB7B\uFB94");
  // keheh and farsi yeh isolated.
  EXPECT_EQ(ShapeRightToLeft("ک ی"), "\uFBFC \uFB8E");
}

TEST(ShapeRightToLeft, KeepsNumbersAndLatinInReadingOrder) {
  const std::string age = ShapeRightToLeft("عمري 25 سنة");
  // Reversing the whole line would turn 25 into 52, so the digits must keep their own order inside
  // it.
  EXPECT_NE(age.find("25"), std::string::npos) << Hex(age);
  EXPECT_EQ(age.find("52"), std::string::npos);
  const std::string mixed = ShapeRightToLeft("أنا أحب Hello World كثيرا");
  EXPECT_NE(mixed.find("Hello World"), std::string::npos) << Hex(mixed);
}

TEST(ShapeRightToLeft, DropsVowelMarks) {
  // Equal output also shows that a mark between two letters does not break their join.
  EXPECT_EQ(ShapeRightToLeft("مَرْحَبًا"), ShapeRightToLeft("مرحبا"));
  EXPECT_EQ(ShapeRightToLeft("كِتَابٌ"), ShapeRightToLeft("كتاب"));
}

TEST(ShapeRightToLeft, ZwnjBreaksTheJoinAndIsRemoved) {
  // A trailing ZWNJ changes nothing visible; between the letters it keeps
  // both isolated.
  EXPECT_EQ(ShapeRightToLeft("می\u200C"), "\uFBFD\uFEE3");
  // Yeh changes from final FBFD to isolated FBFC, and meem from initial FEE3 to isolated FEE1.
  EXPECT_EQ(ShapeRightToLeft("م\u200Cی"), "\uFBFC\uFEE1");
}

TEST(ShapeRightToLeft, LeavesTextWithoutRightToLeftLettersAlone) {
  for (const char* text : {"", "Hello, world! (ok) 123", "...", "  x  ", "Ünïcödé ☺"}) {
    EXPECT_EQ(ShapeRightToLeft(text), text);
  }
}

TEST(ShapeRightToLeft, ReplacesInvalidUtf8AndKeepsGoing) {
  struct Case {
    std::string in, out;
  };
  // A truncated sequence becomes one replacement, while FF and FE, which can never start a
  // character, become one each. Literals such as "\x80" "b" are split because the hex escape would
  // otherwise take in the b.
  const std::vector<Case> cases = {
      {"a\x80" "b", "a\uFFFDb"},             // stray continuation
      {"a\xE2\x82", "a\uFFFD"},              // truncated at the end
      {"\xE2\x82" "a", "\uFFFDa"},           // truncated before a character
      {"\xC0\xAF", "\uFFFD"},                // overlong
      {"\xED\xA0\x80", "\uFFFD"},            // surrogate
      {"\xF4\x90\x80\x80", "\uFFFD"},        // above U+10FFFF
      {"\xFF\xFE", "\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShapeRightToLeft(c.in), c.out) << Hex(c.in);

  // Inside Arabic the bad byte takes a slot and breaks the join there.
  EXPECT_EQ(ShapeRightToLeft("\xD9"), "\uFFFD");
  // C3 opens a two-byte character, but the next byte starts a new one, so only C3 is replaced and
  // the letter after it survives.
  const std::string broken = ShapeRightToLeft("مر\xC3حبا");
  EXPECT_EQ(broken, ShapeRightToLeft("مر\uFFFDحبا"));
  EXPECT_NE(broken.find("\uFFFD"), std::string::npos);
}

TEST(ShapeRightToLeft, ShapesEachLineAndEachRowOnItsOwn) {
  // Lines keep their order from top to bottom; reordering the text as a whole would put the second
  // line first.
  EXPECT_EQ(ShapeRightToLeft("سلام\nدنیا"), ShapeRightToLeft("سلام") + "\n" + ShapeRightToLeft("دنیا"));
  const std::vector<std::string> rows = {"السلام عليكم", "", "Hello"};
  EXPECT_EQ(ShapeRightToLeftRows(rows),
            (std::vector<std::string>{ShapeRightToLeft(rows[0]), "", "Hello"}));
}

}  // namespace
