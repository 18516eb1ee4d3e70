/*
 * Turns a text with invalid UTF-8 into one warning that names the file, the element's line and the
 * first bad byte.
 */
#include "story/ContentText.h"

#include <string>

#include "engine/log/Log.h"
#include "platform/text/Utf8.h"
#include "story/ContentError.h"

namespace game::detail {

void ReportInvalidUtf8(const TextSource& source, const platform::XmlElement& element, std::string_view what,
                       std::string_view text) {
  const std::size_t bad = platform::FirstInvalidUtf8(text);
  // Kept sends every non-ASCII text here, so valid accented letters end at this return.
  if (bad == std::string_view::npos) return;
  const ContentError where{element.Line(), std::string(element.Name()) + " " + std::string(what) +
                                               " holds invalid UTF-8 at byte " + std::to_string(bad) +
                                               "; it is kept as read and shown with U+FFFD"};
  source.log.Warning(std::string(source.reader) + ": " + Describe(source.path, where));
}

}  // namespace game::detail
