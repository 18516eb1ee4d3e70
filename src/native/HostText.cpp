/*
 * Prepares host text for the log and cuts host messages into their "#" fields.
 */
#include "native/HostText.h"

#include <cstdio>

#include "platform/text/Utf8.h"

namespace game {

std::string LogSafe(std::string_view text) {
  std::string safe;
  std::size_t at = 0;
  while (at < text.size() && safe.size() < kLoggedTextLimit) {
    // Each round copies one run of valid UTF-8 and then escapes the single byte that ended it, so
    // good text after a bad byte still shows. The limit counts output, not input: a newline takes
    // four characters, as \x0a.
    const std::size_t bad = platform::FirstInvalidUtf8(text.substr(at));
    const std::size_t goodEnd = bad == std::string_view::npos ? text.size() : at + bad;
    for (; at < goodEnd && safe.size() < kLoggedTextLimit; ++at) {
      const auto c = static_cast<unsigned char>(text[at]);
      if (c < 0x20 || c == 0x7f) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02x", c);
        safe += escape;
      } else {
        safe += text[at];
      }
    }
    if (at == goodEnd && at < text.size()) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(text[at]));
      safe += escape;
      ++at;
    }
  }
  // Never cut inside a character: drop a partial sequence at the end.
  while (!safe.empty() && !platform::IsValidUtf8(safe)) safe.pop_back();
  // Input left over means the text was cut. The dots are added on top of the limit.
  if (at < text.size()) safe += "...";
  return safe;
}

// Neighbouring or trailing separators give empty fields: "a##" becomes "a", "" and "".
std::vector<std::string> SplitFields(std::string_view text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const auto hash = text.find('#', start);
    fields.emplace_back(text.substr(start, hash == std::string_view::npos ? std::string_view::npos : hash - start));
    if (hash == std::string_view::npos) return fields;
    start = hash + 1;
  }
}

}  // namespace game
