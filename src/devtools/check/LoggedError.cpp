/*
 * Splits a logged error's text into a resource path and a line number, and turns such a path into
 * the content file a finding names.
 */
#include "devtools/check/LoggedError.h"

#include "engine/resources/ResourceLoader.h"
#include "platform/text/Numbers.h"

namespace devtools {

LoggedError ParseLoggedError(std::string_view text) {
  LoggedError error;
  error.message = std::string(text);
  const std::size_t open = text.find('[');
  const std::size_t close = open == std::string_view::npos ? open : text.find(']', open);
  if (close == std::string_view::npos) return error;
  std::string_view inside = text.substr(open + 1, close - open - 1);
  if (const std::size_t colon = inside.rfind(':'); colon != std::string_view::npos) {
    if (const auto line = platform::ParseInt32(inside.substr(colon + 1))) {
      error.line = *line;
      inside = inside.substr(0, colon);
    }
  }
  error.resource = std::string(inside);
  std::string_view rest = text.substr(close + 1);
  if (rest.starts_with(" line ")) {
    rest.remove_prefix(6);
    const std::size_t end = rest.find(':');
    if (const auto line = platform::ParseInt32(rest.substr(0, end))) error.line = *line;
  }
  return error;
}

std::string ContentFile(const engine::ResourceLoader& resources, std::string_view resourcePath) {
  const auto file = resources.Resolve(resourcePath, engine::ResourceLoader::kTextExtensions);
  if (!file) return std::string(resourcePath);
  return file.value().lexically_relative(resources.Root()).generic_string();
}

}  // namespace devtools
