#include "story/ContentError.h"

#include "platform/text/Numbers.h"

namespace game::detail {

std::string_view Required(const platform::XmlElement& element, const char* name,
                          std::optional<std::string_view> value) {
  if (value) return *value;
  throw ContentError{element.Line(),
                     std::string(element.Name()) + " has no \"" + std::string(name) + "\" attribute"};
}

std::int32_t RequiredNumber(const platform::XmlElement& element, const char* name,
                            std::optional<std::string_view> value) {
  const std::string_view text = Required(element, name, value);
  if (auto number = platform::ParseInt32(text)) return *number;
  throw ContentError{element.Line(), std::string(element.Name()) + " attribute \"" + std::string(name) + "\" is \"" +
                                         std::string(text) + "\", not a decimal integer"};
}

std::string_view RequiredAttribute(const platform::XmlElement& element, const char* name) {
  return Required(element, name, element.Attribute(name));
}

std::string Describe(std::string_view resourcePath, const ContentError& error) {
  std::string text(1, '[');
  text.append(resourcePath).append("]");
  if (error.line > 0) text.append(" line ").append(std::to_string(error.line));
  return text.append(": ").append(error.message);
}

}  // namespace game::detail
