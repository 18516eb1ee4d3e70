/*
 * Builds the string a bubble or an answer button displays. FormatLine puts the name in before
 * wrapping, so the name's real length counts towards the row; right-to-left text is then fixed as
 * one string, cut into rows, shaped and joined again. FormatAnswer leaves out the name and the
 * wrapping. No function here keeps state between calls.
 */
#include "playback/bubble/TextFormat.h"

#include "localisation/LanguageManager.h"
#include "platform/rtl/RightToLeft.h"
#include "progress/GlobalVariables.h"

namespace game::bubble {

std::size_t CodePointCount(std::string_view utf8) {
  std::size_t count = 0;
  // UTF-8 continuation bytes look like 10xxxxxx and are skipped, so a letter counts once, at its
  // first byte: 0xD8 0xB3 adds 1, not 2.
  for (unsigned char c : utf8)
    if ((c & 0xC0U) != 0x80U) ++count;
  return count;
}

std::string PutInName(std::string_view text, std::string_view name) {
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(kNameMarker); at != std::string_view::npos; at = text.find(kNameMarker, from)) {
    out.append(text.substr(from, at - from));
    out.append(name);
    // The search goes on in the source text behind the marker, so a name that itself holds "****"
    // is not replaced again.
    from = at + kNameMarker.size();
  }
  out.append(text.substr(from));
  return out;
}

std::string WrapWords(std::string_view text, std::size_t width) {
  if (CodePointCount(text) <= width) return std::string(text);
  std::string out;
  out.reserve(text.size() + text.size() / width + 1);
  std::size_t count = 0;
  std::size_t from = 0;
  for (;;) {
    const std::size_t space = text.find(' ', from);
    const bool last = space == std::string_view::npos;
    const std::string_view word = text.substr(from, last ? std::string_view::npos : space - from);
    const std::size_t length = CodePointCount(word);
    // With width 10, "aaaa bbbb cccc" counts 5, then 10 with the spaces; 10 + 4 reaches the width,
    // so the break goes before "cccc" and the count restarts at 4. Words are never cut.
    if (count + length >= width) {
      out.push_back('\n');
      count = length;
    } else {
      count += length;
    }
    ++count;  // the space after the word
    out.append(word);
    if (last) break;
    out.push_back(' ');
    from = space + 1;
  }
  return out;
}

std::vector<std::string> SplitRows(std::string_view text) {
  std::vector<std::string> rows;
  std::size_t from = 0;
  for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', from)) {
    rows.emplace_back(text.substr(from, at - from));
    from = at + 1;
  }
  rows.emplace_back(text.substr(from));
  return rows;
}

std::string JoinRows(const std::vector<std::string>& rows) {
  std::string out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i) out.push_back('\n');
    out += rows[i];
  }
  return out;
}

std::string FormatLine(std::string_view text, std::string_view playerName, std::string_view language) {
  const bool rightToLeft = LanguageManager::IsRightToLeft(language);
  std::string wrapped = WrapWords(PutInName(text, playerName), rightToLeft ? kWrapWidthRightToLeft : kWrapWidth);
  if (!rightToLeft) return wrapped;
  GlobalVariables::SetTackaForArabian(wrapped);
  return JoinRows(platform::ShapeRightToLeftRows(SplitRows(wrapped)));
}

std::string FormatAnswer(std::string_view text, std::string_view language) {
  std::string answer(text);
  if (!LanguageManager::IsRightToLeft(language)) return answer;
  GlobalVariables::SetTackaForArabian(answer);
  return platform::ShapeRightToLeft(answer);
}

}  // namespace game::bubble
