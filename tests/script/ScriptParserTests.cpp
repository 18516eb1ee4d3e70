// The script parser: blank and odd lines, escapes in quoted texts, the caps
// on numbers, and errors reported with their line numbers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/script/ScriptDriver.h"
#include "engine/script/ScriptWords.h"

namespace {

using ::testing::HasSubstr;
using namespace std::string_literals;

// Holds both results of one parse, so a test can print the errors when the lines it expected are
// absent.
struct Parsed {
  std::optional<std::vector<engine::script::Line>> lines;
  std::string errors;
};

// The driver writes its errors to a stream; they are copied out as text here, whether or not any
// lines came back.
Parsed Parse(const std::string& text) {
  engine::script::ScriptDriver driver;
  std::ostringstream errors;
  Parsed parsed;
  parsed.lines = driver.Parse(text, errors);
  parsed.errors = errors.str();
  return parsed;
}

// --- blank and odd lines ---

struct LinesCase {
  // Becomes part of the test's name, where GoogleTest takes only letters, digits and underscores.
  const char* name;
  std::string text;
  std::vector<std::string> keys;  // of the lines that remain
};

class BlankLines : public ::testing::TestWithParam<LinesCase> {};

// Only the keys are compared. In "frames\r1" the carriage return has to end the first word, or the
// key would be "frames\r1" and not "frames".
TEST_P(BlankLines, AreSkippedAndTheRestSplitsOnTheSameWhitespace) {
  const Parsed parsed = Parse(GetParam().text);
  // Must be an ASSERT: the loop below dereferences the optional, which holds nothing after a
  // failed parse.
  ASSERT_TRUE(parsed.lines) << parsed.errors;
  std::vector<std::string> keys;
  for (const auto& line : *parsed.lines) keys.push_back(line.key);
  EXPECT_EQ(keys, GetParam().keys);
}

// An empty key list still needs a successful parse: a script with nothing but whitespace, or no
// text at all, gives zero lines and is no error.
INSTANTIATE_TEST_SUITE_P(
    Parser, BlankLines,
    ::testing::Values(LinesCase{"carriageReturnsOnly", "frames 1\n\r\r\n", {"frames"}},
                      LinesCase{"oneCarriageReturn", "\r", {}},
                      LinesCase{"mixedWhitespace", " \t\r \t\n\r \r\n", {}},
                      LinesCase{"empty", "", {}},
                      LinesCase{"spacesBeforeALine", "   \n  frames 1", {"frames"}},
                      LinesCase{"windowsLineEnds", "frames 1\r\nwait 0\r\n", {"frames", "wait"}},
                      LinesCase{"commentAfterCarriageReturn", "\r# note\n\t# note\nwait 0", {"wait"}},
                      LinesCase{"carriageReturnBetweenWords", "frames\r1\n", {"frames"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Parser, KeepsTheLineAsWrittenWithoutItsEndsAndNumbersItFromOne) {
  const Parsed parsed = Parse("\n# comment\n\t frames  2 \r\r\n");
  ASSERT_TRUE(parsed.lines) << parsed.errors;
  ASSERT_EQ(parsed.lines->size(), 1U);
  const auto& line = parsed.lines->front();
  // The empty line and the comment are counted though they give no Line, so the number matches
  // what an editor shows.
  EXPECT_EQ(line.number, 3);
  // The leading tab and space and the trailing carriage returns are gone, while the double space
  // inside and the one space at the end stay. Error messages quote this text, but the words come
  // from the split.
  EXPECT_EQ(line.source, "frames  2 ");
  EXPECT_EQ(line.words, std::vector<std::string>{"2"});
}

// --- escapes ---

struct EscapeCase {
  const char* name;
  // Written as raw literals in the cases, so the backslashes reach the parser instead of being
  // resolved by the C++ compiler.
  std::string quoted;  // what stands between the quotes in the script
  std::string text;    // the word it gives
};

class Escapes : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Escapes, GiveTheirBytes) {
  const Parsed parsed = Parse("expect text A \"" + GetParam().quoted + "\"\n");
  ASSERT_TRUE(parsed.lines) << parsed.errors;
  // The key takes up "expect text", which leaves the path A and the quoted text as the two words.
  // The "empty" and "spacesKept" cases depend on this count: an empty text is still a word, and
  // inner spaces do not split it.
  ASSERT_EQ(parsed.lines->front().words.size(), 2U);
  EXPECT_EQ(parsed.lines->front().words[1], GetParam().text);
}

// Expected texts with a NUL in them need the s suffix. Without it the std::string would be built
// from a plain char pointer and end at the NUL, so "a\0b" would be expected as just "a".
INSTANTIATE_TEST_SUITE_P(
    Parser, Escapes,
    ::testing::Values(EscapeCase{"quote", R"(say \"hi\")", "say \"hi\""}, EscapeCase{"backslash", R"(a\\b)", "a\\b"},
                      EscapeCase{"lineBreak", R"(a\nb)", "a\nb"}, EscapeCase{"carriageReturn", R"(a\rb)", "a\rb"},
                      EscapeCase{"tab", R"(a\tb)", "a\tb"}, EscapeCase{"nul", R"(a\0b)", "a\0b"s},
                      EscapeCase{"hex", R"(\x41\x7e)", "A~"}, EscapeCase{"hexUpperCase", R"(\xFF\xfe)", "\xff\xfe"},
                      EscapeCase{"hexNul", R"(\x00z)", "\0z"s}, EscapeCase{"empty", "", ""},
                      EscapeCase{"spacesKept", " a  b ", " a  b "}),
    [](const auto& info) { return std::string(info.param.name); });

// QuoteText and SplitWords must be exact inverses: whatever bytes a text has, its quoted form has
// to read back as one word with the same bytes.
TEST(QuoteText, GivesBackEveryByteThroughTheSplitter) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
  // Beyond all 256 byte values, the texts hold UTF-8 that is valid at first and then cut short
  // (\xe2\x82 lacks its third byte), an encoded surrogate (\xed\xa0\x80), which is not valid
  // UTF-8, and the characters that have short escapes.
  const std::vector<std::string> texts = {everyByte, "caf\xc3\xa9 \xe2\x82", "\xed\xa0\x80", "\"\\\n\r\t"s + '\0',
                                          "plain"};
  for (const std::string& text : texts) {
    const auto split = engine::script::SplitWords(engine::script::QuoteText(text));
    ASSERT_TRUE(split.Ok()) << split.error;
    // Spaces and line breaks inside the text must not split it, so exactly one word may come back.
    ASSERT_EQ(split.words.size(), 1U);
    EXPECT_EQ(split.words[0], text);
  }
  // Pins the written form, which the round trip alone would leave open: valid UTF-8 stays
  // readable, a carriage return takes its short escape, and a control byte or a stray \xff becomes
  // a hex escape.
  EXPECT_EQ(engine::script::QuoteText("caf\xc3\xa9\r\x01\xff"), "\"caf\xc3\xa9\\r\\x01\\xff\"");
}

// --- errors ---

struct ErrorCase {
  const char* name;
  std::string text;
  std::string error;  // a part of what is reported
};

class ParseErrors : public ::testing::TestWithParam<ErrorCase> {};

// One bad line withholds the whole script. In "unknownEscape" the first line, "wait 1", is fine,
// yet no lines are given.
TEST_P(ParseErrors, AreReportedWithTheLineNumberAndNothingIsGiven) {
  const Parsed parsed = Parse(GetParam().text);
  EXPECT_FALSE(parsed.lines);
  EXPECT_THAT(parsed.errors, HasSubstr(GetParam().error));
}

// The cap is on frames: 10,000,000 / 60 is 166,666.67, cut to whole seconds. 166666 s is 9,999,960
// frames and fits, while 166667 s would be 10,000,020.
const char* const kTooManySeconds = "is not a number of seconds from 0 to 166666 (10000000 frames at 1/60 s)";

// Several cases sit right beside a limit. 541 is one past the right edge at 540, and "#-f0000ff"
// has the right eight characters after the #, so a length check alone would accept it. In
// "controlByteEscape" a real byte 1 follows the backslash, and the message must spell it out
// instead of printing it raw. In "failNextLast" the comment after fail-next does not count as the
// line it applies to.
INSTANTIATE_TEST_SUITE_P(
    Parser, ParseErrors,
    ::testing::Values(
        ErrorCase{"unknownEscape", "wait 1\nexpect text A \"\\q\"", R"(script:2: unknown escape \q in a quoted text)"},
        ErrorCase{"controlByteEscape", "expect text A \"\\\x01\"", R"(script:1: unknown escape \ followed by byte \x01)"},
        ErrorCase{"shortHex", "expect text A \"\\x4\"", R"(script:1: \x needs two hex digits)"},
        ErrorCase{"badHex", "expect text A \"\\xZZ\"", R"(script:1: \x needs two hex digits)"},
        ErrorCase{"hexAtTheEnd", "expect text A \"\\x", R"(script:1: \x needs two hex digits)"},
        ErrorCase{"backslashAtTheEnd", "expect text A \"abc\\", "script:1: a quoted text is not closed"},
        ErrorCase{"waitTooLong", "wait 40000000", "script:1: \"40000000\" "s + kTooManySeconds},
        ErrorCase{"waitHuge", "frames 1\nwait 1e300", "script:2: \"1e300\" "s + kTooManySeconds},
        ErrorCase{"untilSceneHuge", "until scene X 1e300", "script:1: \"1e300\" "s + kTooManySeconds},
        ErrorCase{"untilActiveTooLong", "until active A true 40000000", "script:1: \"40000000\" "s + kTooManySeconds},
        ErrorCase{"untilTextHuge", "until text A \"x\" 1e300", "script:1: \"1e300\" "s + kTooManySeconds},
        ErrorCase{"framesTooMany", "frames 40000000",
                  "script:1: \"40000000\" is not a whole number of frames from 0 to 10000000"},
        ErrorCase{"waitNotANumber", "wait nan", "script:1: \"nan\" is not a number of 0 or more"},
        ErrorCase{"waitNegative", "wait -1", "script:1: \"-1\" is not a number of 0 or more"},
        ErrorCase{"untilNotANumber", "until scene X inf", "script:1: \"inf\" is not a number of seconds"},
        ErrorCase{"sceneIndexNotANumber", "until scene #one 1", R"(script:1: expected a build index of 0 or more after #, given "#one")"},
        ErrorCase{"sceneIndexNegative", "expect scene #-1", R"(script:1: expected a build index of 0 or more after #, given "#-1")"},
        ErrorCase{"tapOffTheRight", "tap-at 541 10", "script:1: expected a point of the reference screen"},
        ErrorCase{"tapAboveTheTop", "tap-at 10 -1", "script:1: expected a point of the reference screen"},
        ErrorCase{"tapNotANumber", "tap-at ten 10", "script:1: expected a point of the reference screen"},
        ErrorCase{"colourWithoutAlpha", "expect colour A #ff0000", "script:1: expected a colour #RRGGBBAA"},
        ErrorCase{"colourNotHex", "expect colour A #gg0000ff", "script:1: expected a colour #RRGGBBAA"},
        ErrorCase{"colourSigned", "expect colour A #-f0000ff", "script:1: expected a colour #RRGGBBAA"},
        ErrorCase{"paramValue", "expect param A Open maybe",
                  "script:1: expected true, false, set, unset or a number, given \"maybe\""},
        ErrorCase{"positionNotANumber", "expect position A 1 x", "script:1: expected X and Y numbers"},
        ErrorCase{"enabledNotABool", "expect enabled A Image yes", "script:1: expected true or false"},
        ErrorCase{"playingNotABool", "expect playing A on", "script:1: expected true or false"},
        ErrorCase{"failNextLast", "wait 0\nfail-next\n# nothing after it\n",
                  "script:2: \"fail-next\" must be followed by the line it applies to"},
        ErrorCase{"failNextTwice", "fail-next\nfail-next\nwait 0",
                  "script:1: \"fail-next\" must be followed by the line it applies to, not by \"fail-next\""},
        ErrorCase{"failNextWithWords", "fail-next now", "script:1: expected \"fail-next\", got \"fail-next now\""},
        ErrorCase{"callTooShort", "call A B", "script:1: expected \"call PATH COMPONENT METHOD [ARG]\""},
        ErrorCase{"unknownLine", "frames 1\nfly", "script:2: unknown line \"fly\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Parser, ReportsEveryBadLineAndAcceptsTheCapsThemselves) {
  // The good second line stands between bad ones, so the test shows both that parsing goes on
  // after an error and that a sound line is not blamed.
  const Parsed bad = Parse("wait 1e300\nframes 1\nexpect text A \"\\q\"\ntap-at 0 2000\n");
  EXPECT_FALSE(bad.lines);
  for (const char* number : {"script:1:", "script:3:", "script:4:"}) EXPECT_THAT(bad.errors, HasSubstr(number));
  EXPECT_THAT(bad.errors, ::testing::Not(HasSubstr("script:2:")));

  // The limits are inclusive: the longest wait, the most frames and both opposite corners of the
  // reference screen pass. Hex digits may mix upper and lower case, and a parameter value may be
  // negative.
  const Parsed edges = Parse("wait 166666\nframes 10000000\nuntil scene X 166666\ntap-at 0 0\ntap-at 540 960\n"
                             "expect colour A #FFffFF00\nexpect param A B -2.5\nexpect param A B unset\n");
  EXPECT_TRUE(edges.lines) << edges.errors;
}

TEST(Parser, UsageComesFromEveryRow) {
  const auto usage = engine::script::ScriptDriver().Usage();
  // Contains compares whole entries, so each row must match in full, placeholders included; a
  // change to a row's wording has to be made here too.
  for (const char* line :
       {"expect enabled PATH COMPONENT true|false", "expect state PATH STATE", "expect param PATH NAME VALUE",
        "expect position PATH X Y", "expect sprite PATH NAME", "expect colour PATH #RRGGBBAA",
        "expect playing PATH true|false", "expect clip PATH NAME", "expect no-log \"TEXT\"",
        "expect log-order \"A\" \"B\"", "fail-next", "tap-at X Y", "call PATH COMPONENT METHOD [ARG]"})
    EXPECT_THAT(usage, ::testing::Contains(std::string(line)));
}

}  // namespace
