#pragma once
// The words of a script line and the quoted form of texts in the output.
//
// One definition of whitespace serves the blank-line test and the word
// splitter: when the two disagreed, a line of nothing but "\r\r" passed as
// a line with words and then had none.

#include <string>
#include <string_view>
#include <vector>

namespace engine::script {

// Spaces, tabs and carriage returns separate words; nothing else does.
constexpr bool IsScriptSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Offset of the first character that is not script whitespace, or npos.
std::size_t FirstNonSpace(std::string_view line);

struct LineWords {
  std::vector<std::string> words;  // quotes removed, escapes decoded
  std::string error;               // empty when the line split cleanly
  bool Ok() const { return error.empty(); }
};

// Splits a line into words. A text in double quotes is one word and takes the
// escapes \" \\ \n \r \t \0 and \xHH (two hex digits, any byte), so a script
// can send bytes a line cannot hold; any other escape, a short \x or an
// unclosed quote is an error.
LineWords SplitWords(std::string_view line);

// The text in double quotes with the same escapes, so what a failure prints
// can be pasted back into a script: quotes, backslashes and control bytes are
// escaped, and so is every byte that is not part of well-formed UTF-8.
std::string QuoteText(std::string_view text);

}  // namespace engine::script
