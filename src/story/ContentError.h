#pragma once
// A content file breaks a rule of its format. Thrown only inside the readers
// and caught where the read of that file starts, which logs it once.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/xml/XmlReader.h"

namespace game::detail {

struct ContentError {
  int line = 0;  // of the offending element, 0 when unknown
  std::string message;
};

// The attribute's value; a missing attribute is a content error.
std::string_view RequiredAttribute(const platform::XmlElement& element, std::string_view name);
// The attribute's value as a decimal integer; missing or not decimal is a content error.
std::int32_t RequiredNumber(const platform::XmlElement& element, std::string_view name);
// "[resource] line N: message", for the log.
std::string Describe(std::string_view resourcePath, const ContentError& error);

}  // namespace game::detail
