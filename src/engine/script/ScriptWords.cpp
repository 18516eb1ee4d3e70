/*
 * Splits script lines into words and writes texts back in the same quoted form. SplitWords walks
 * the line with one offset and lends it to ReadQuoted at an opening quote, which decodes the
 * escapes and moves it past the closing one. QuoteText goes the other way through AppendEscaped
 * and AppendHexByte; what they write must stay readable by ReadQuoted, so the two sides have to
 * change together.
 */
#include "engine/script/ScriptWords.h"

#include "platform/text/Utf8.h"

namespace engine::script {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Always writes two digits, as ReadQuoted demands: byte 0x1b becomes \x1b, and byte 7 becomes
// \x07.
void AppendHexByte(std::string& out, unsigned char byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out.push_back(kDigits[byte >> 4]);
  out.push_back(kDigits[byte & 0x0f]);
}

// The character after a backslash, as the error shows it.
std::string ShownEscape(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7f) return std::string("\\") + c;
  std::string shown = "\\ followed by byte ";
  AppendHexByte(shown, byte);
  return shown;
}

// Reads the quoted text that starts after the opening quote at `at`; leaves
// `at` after the closing quote. Empty return: fine; else the error.
std::string ReadQuoted(std::string_view line, std::size_t& at, std::string& word) {
  while (at < line.size()) {
    const char c = line[at++];
    if (c == '"') return {};
    if (c != '\\') {
      word.push_back(c);
      continue;
    }
    if (at >= line.size()) break;  // a backslash at the end: the quote never closes
    const char escape = line[at++];
    switch (escape) {
      case '"': word.push_back('"'); break;
      case '\\': word.push_back('\\'); break;
      case 'n': word.push_back('\n'); break;
      case 'r': word.push_back('\r'); break;
      case 't': word.push_back('\t'); break;
      // Takes just the one digit: \012 is a zero byte followed by the text 12, not an octal code.
      case '0': word.push_back('\0'); break;
      case 'x': {
        // `at` is already past the x, and both positions are tested against the end of the line
        // before they are read.
        const int high = at < line.size() ? HexDigit(line[at]) : -1;
        const int low = at + 1 < line.size() ? HexDigit(line[at + 1]) : -1;
        if (high < 0 || low < 0) return "\\x needs two hex digits (\\x00 to \\xff) in a quoted text";
        // For \x41 this is 4 * 16 + 1 = 65, the letter A.
        word.push_back(static_cast<char>(high * 16 + low));
        at += 2;
        break;
      }
      default:
        return "unknown escape " + ShownEscape(escape) +
               " in a quoted text (known: \\\" \\\\ \\n \\r \\t \\0 \\xHH)";
    }
  }
  return "a quoted text is not closed";
}

void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\0': out += "\\0"; return;
    default: break;
  }
  // Where char is signed, bytes from 0x80 up are negative and would pass the < 0x20 test, escaping
  // all non-ASCII text.
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte == 0x7f)
    AppendHexByte(out, byte);
  else
    out.push_back(c);
}

}  // namespace

std::size_t FirstNonSpace(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i)
    if (!IsScriptSpace(line[i])) return i;
  return std::string_view::npos;
}

// On an error the words read so far stay in the result, so callers must ask Ok() before using
// them.
LineWords SplitWords(std::string_view line) {
  LineWords result;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsScriptSpace(line[at])) ++at;
    if (at >= line.size()) break;
    std::string word;
    // A quote opens a text only at the start of a word: a"b is one plain word with the quote kept,
    // while "a"b gives the two words a and b.
    if (line[at] == '"') {
      ++at;
      result.error = ReadQuoted(line, at, word);
      if (!result.Ok()) return result;
    } else {
      while (at < line.size() && !IsScriptSpace(line[at])) word.push_back(line[at++]);
    }
    // An empty quoted text is pushed as an empty word and counts towards the rule's word limits.
    result.words.push_back(std::move(word));
  }
  return result;
}

std::string QuoteText(std::string_view text) {
  std::string out = "\"";
  std::size_t at = 0;
  while (at < text.size()) {
    // The offset is relative to `at`. For the bytes a, 0xFF, b the first pass copies a and writes
    // \xff, and the second starts again at b.
    const std::size_t bad = platform::FirstInvalidUtf8(text.substr(at));
    const std::size_t end = bad == std::string_view::npos ? text.size() : at + bad;
    for (; at < end; ++at) AppendEscaped(out, text[at]);
    // One byte at a time, so the escaped form gives back exactly these bytes.
    if (at < text.size()) AppendHexByte(out, static_cast<unsigned char>(text[at++]));
  }
  out += '"';
  return out;
}

}  // namespace engine::script
