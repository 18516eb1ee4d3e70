#pragma once
// A content file breaks a rule of its format. Thrown only inside the readers
// and caught where the read of that file starts, which logs it once with the
// file and the offending element's line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/XmlReader.h"

namespace game::detail {

struct ContentError {
  int line = 0;  // of the offending element, 0 when unknown
  std::string message;
};

// The value of a required attribute, as found by XmlElement::Attributes;
// none is a content error.
std::string_view Required(const platform::XmlElement& element, const char* name,
                          std::optional<std::string_view> value);
// The same as a decimal integer; none or not decimal is a content error.
std::int32_t RequiredNumber(const platform::XmlElement& element, const char* name,
                            std::optional<std::string_view> value);
// The attribute's value, looked up alone; a missing attribute is a content error.
std::string_view RequiredAttribute(const platform::XmlElement& element, const char* name);
// "[resource] line N: message", for the log.
std::string Describe(std::string_view resourcePath, const ContentError& error);

}  // namespace game::detail
