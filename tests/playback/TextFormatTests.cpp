// The display form of bubble and answer texts.

#include <gtest/gtest.h>

#include "platform/rtl/RightToLeft.h"
#include "playback/bubble/TextFormat.h"

namespace {

using game::bubble::FormatAnswer;
using game::bubble::FormatLine;
using game::bubble::SplitRows;
using game::bubble::WrapWords;

// Checks how story text becomes what the bubble and the answer buttons show. WrapWords breaks a
// text into rows by a running character count, FormatLine puts in the player's name before it
// wraps, and for right-to-left languages it then shapes each row. FormatAnswer only shapes.
// Expected right-to-left texts are built with the platform's own shaping functions, so these tests
// fix the order of the steps and the wrap width, not the shaped letters.
struct WrapCase {
  const char* name;
  std::string text;
  std::string expected;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, WrapsAtThirtyTwo) { EXPECT_EQ(WrapWords(GetParam().text, 32), GetParam().expected); }

// A break goes in after the space, which stays at the end of its row. An existing break does not
// restart the count: the row of b and c words alone would fit in 32, yet it is broken.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTest,
    ::testing::Values(
        WrapCase{"exactly32", std::string(32, 'a'), std::string(32, 'a')},
        WrapCase{"of33LongFirstWordGetsABreakFirst", std::string(33, 'a'), "\n" + std::string(33, 'a')},
        // 10, 10, 10, 5 letters: the count runs 11, 22, and the third word would reach 32.
        WrapCase{"tenTenTenFive", "aaaaaaaaaa bbbbbbbbbb cccccccccc ddddd",
                 "aaaaaaaaaa bbbbbbbbbb \ncccccccccc ddddd"},
        WrapCase{"doubleSpaceIsAnEmptyWord", "aaaaaaaaaaaaaaa  bbbbbbbbbbbbbbbbbb",
                 "aaaaaaaaaaaaaaa  \nbbbbbbbbbbbbbbbbbb"},
        WrapCase{"existingBreaksAreNotCounted", "aaaaaaaaaa\nbbbbbbbbbb cccccccccccccc",
                 "aaaaaaaaaa\nbbbbbbbbbb \ncccccccccccccc"},
        // Arabic letters are two bytes each: 20 of them fit.
        WrapCase{"countsCodePointsNotBytes", "ببببببببببببببببببببببببببببببب", "ببببببببببببببببببببببببببببببب"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatLine, PutsTheNameInEverywhereBeforeMeasuring) {
  // 30 characters with the marker, 35 with the name: wrapping applies.
  EXPECT_EQ(FormatLine("Hi ****, dear ****! ab", "Ana", "_usa"), "Hi Ana, dear Ana! ab");
  // The marker is replaced inside a word too, not only where it stands alone.
  EXPECT_EQ(FormatLine("x****y", "Ana", "_usa"), "xAnay");
  // With the names in, the first ends at character 25 and the second would end at 35, so it moves
  // to the next row. Measured as four-character markers, both would have ended by 25 and stayed
  // together.
  EXPECT_EQ(FormatLine("Well well well, **** **** said again", "Alexandra", "_usa"),
            "Well well well, Alexandra \nAlexandra said again");
}

TEST(FormatLine, RightToLeftWrapsAtFortyThenShapesEachRow) {
  const std::string text = "مرحبا يا صديقي، كيف حالك اليوم؟ أنا بخير والحمد لله";
  const std::string wrapped = WrapWords(text, 40);
  // Guards the test itself: a text that fits in one row would not show that wrapping comes before
  // shaping.
  ASSERT_NE(wrapped.find('\n'), std::string::npos);
  for (const char* language : {"_ar", "_ir"}) {
    const std::string shown = FormatLine(text, "Ana", language);
    const auto rows = SplitRows(shown);
    const auto expected = platform::ShapeRightToLeftRows(SplitRows(wrapped));
    ASSERT_EQ(rows.size(), 2U) << language;
    EXPECT_EQ(rows, expected) << language;
    // Shaping a row changes it: no row is left in logical order.
    EXPECT_NE(rows[0], SplitRows(wrapped)[0]);
  }
}

TEST(FormatLine, RightToLeftMovesLeadingPeriodsToTheEnd) {
  const std::string shown = FormatLine("!!مرحبا", "", "_ar");
  EXPECT_EQ(shown, platform::ShapeRightToLeft("مرحبا.."));
}

TEST(FormatAnswer, IsShapedOnlyForRightToLeftAndNeverWrapped) {
  const std::string longAnswer = "a very long answer text that goes over the bubble width ****";
  // The 60 characters come back unchanged, marker included: an answer is given no name to put in.
  EXPECT_EQ(FormatAnswer(longAnswer, "_usa"), longAnswer);
  EXPECT_EQ(FormatAnswer(".قهوة", "_ar"), platform::ShapeRightToLeft("قهوة."));
  EXPECT_EQ(FormatAnswer(".قهوة", "_ir").find('\n'), std::string::npos);
}

}  // namespace
