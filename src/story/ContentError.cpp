/*
 * Builds the content errors the readers throw and turns a caught one into log text. The throwing
 * functions sit apart from the inline checks that call them, so the passing case stays small.
 */
#include "story/ContentError.h"


namespace game::detail {

void ThrowMissingAttribute(const platform::XmlElement& element, const char* name) {
  throw ContentError{element.Line(),
                     std::string(element.Name()) + " has no \"" + std::string(name) + "\" attribute"};
}

void ThrowNotANumber(const platform::XmlElement& element, const char* name, std::string_view text) {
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
