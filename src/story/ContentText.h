#pragma once
// Texts the readers keep from a content file. A text holding invalid UTF-8
// is kept as read (the renderer draws each bad sequence as U+FFFD) and
// reported once, with the file and the element's line, so that an author
// can find it.

#include <string_view>

#include "platform/text/Utf8.h"
#include "platform/xml/XmlReader.h"

namespace engine {
class Log;
}  // namespace engine

namespace game::detail {

// Where the texts being read come from, for the warnings.
struct TextSource {
  engine::Log& log;
  std::string_view reader;  // "ReadXMLScene"
  std::string_view path;    // resource path of the file
};

// Logs the warning of a text that holds invalid UTF-8; nothing for a valid one.
void ReportInvalidUtf8(const TextSource& source, const platform::XmlElement& element, std::string_view what,
                       std::string_view text);

// Returns text; logs a warning first when it holds invalid UTF-8. `what`
// says which text of the element it is: "text" or "attribute \"actor\"".
// Every text a reader keeps passes here, so the ASCII case is inline.
inline std::string_view Kept(const TextSource& source, const platform::XmlElement& element, std::string_view what,
                             std::string_view text) {
  if (!platform::IsAscii(text)) ReportInvalidUtf8(source, element, what, text);
  return text;
}

}  // namespace game::detail
