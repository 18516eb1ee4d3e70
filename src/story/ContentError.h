#pragma once
// A content file breaks a rule of its format. Thrown only inside the readers
// and caught where the read of that file starts, which logs it once with the
// file and the offending element's line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/Numbers.h"
#include "platform/xml/XmlReader.h"

namespace game::detail {

struct ContentError {
  int line = 0;  // of the offending element, 0 when unknown
  std::string message;
};

// Throws the content error of a required attribute the element lacks.
[[noreturn]] void ThrowMissingAttribute(const platform::XmlElement& element, const char* name);
// Throws the content error of an attribute that is no decimal integer.
[[noreturn]] void ThrowNotANumber(const platform::XmlElement& element, const char* name, std::string_view text);

// The value of a required attribute, as found by XmlElement::Attributes;
// none is a content error. Readers call these for every element, so the
// passing case is inline.
inline std::string_view Required(const platform::XmlElement& element, const char* name,
                                 std::optional<std::string_view> value) {
  if (!value) ThrowMissingAttribute(element, name);
  return *value;
}
// The same as a decimal integer; none or not decimal is a content error.
inline std::int32_t RequiredNumber(const platform::XmlElement& element, const char* name,
                                   std::optional<std::string_view> value) {
  const std::string_view text = Required(element, name, value);
  const std::optional<std::int32_t> number = platform::ParseInt32(text);
  if (!number) ThrowNotANumber(element, name, text);
  return *number;
}
// The attribute's value, looked up alone; a missing attribute is a content error.
std::string_view RequiredAttribute(const platform::XmlElement& element, const char* name);
// "[resource] line N: message", for the log.
std::string Describe(std::string_view resourcePath, const ContentError& error);

}  // namespace game::detail
