#pragma once
// Whole-string numbers: the text is the number and nothing else. A leading
// '-' is allowed; spaces, a leading '+', trailing characters and (for the
// fractional kinds) infinities and not-a-number are refused, as is a value
// the type cannot hold. Callers that accept more (trimmed scene fields, say)
// prepare the text first.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace platform
