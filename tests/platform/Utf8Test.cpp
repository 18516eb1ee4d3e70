#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8, InvalidSequencesAreFoundAndReplaced) {
  struct Case {
    std::string text;
    std::size_t firstInvalid;
    std::string replaced;
  };
  const std::string npos_text = "Ana \xD8\xA7 ok";
  for (const Case& c : {
           Case{"plain", std::string::npos, "plain"},
           Case{npos_text, std::string::npos, npos_text},
           Case{"a\xFF" "b", 1, "a\xEF\xBF\xBD" "b"},
           Case{"\xED\xA0\x80", 0, "\xEF\xBF\xBD"},  // a surrogate written out
           Case{"ab\xE2\x82", 2, "ab\xEF\xBF\xBD"},  // cut short
           Case{"\xC0\xAF", 0, "\xEF\xBF\xBD"},      // overlong
           // past whole blocks of ASCII, and inside one
           Case{"0123456789abcdefg\xFF", 17, "0123456789abcdefg\xEF\xBF\xBD"},
           Case{"0123\xFF" "56789abcdefg", 4, "0123\xEF\xBF\xBD" "56789abcdefg"},
       }) {
    EXPECT_EQ(platform::FirstInvalidUtf8(c.text), c.firstInvalid) << c.text;
    EXPECT_EQ(platform::IsValidUtf8(c.text), c.firstInvalid == std::string::npos) << c.text;
    EXPECT_EQ(platform::ReplaceInvalidUtf8(c.text), c.replaced) << c.text;
  }
}

// Texts are tested eight bytes at a time with an overlapping last block, so
// a byte above 0x7F is looked for at every position of texts around those sizes.
TEST(Utf8, AsciiIsToldAtEveryPositionOfShortAndBlockSizedTexts) {
  EXPECT_TRUE(platform::IsAscii(""));
  for (std::size_t size = 1; size <= 25; ++size) {
    const std::string ascii(size, 'a');
    EXPECT_TRUE(platform::IsAscii(ascii)) << size;
    for (std::size_t at = 0; at < size; ++at) {
      std::string text = ascii;
      text[at] = '\x80';
      EXPECT_FALSE(platform::IsAscii(text)) << size << " " << at;
    }
  }
  // Only the view counts, not the bytes around it.
  const std::string around = "\xFF" "abcdefghij" "\xFF";
  EXPECT_TRUE(platform::IsAscii(std::string_view(around).substr(1, 10)));
  EXPECT_TRUE(platform::IsAscii(std::string_view(around).substr(1, 5)));
}

}  // namespace
