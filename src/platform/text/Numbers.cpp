/*
 * Parses with std::from_chars, which ignores the locale, and accepts a number only when it used up
 * the whole text.
 */
#include "platform/text/Numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace platform {

namespace {

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // "2147483648" as an int32 sets error; "12a" parses as 12 without one and is caught because stop
  // falls short of end.
  if (error != std::errc() || stop != end) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars reads "inf" and "nan" without an error.
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<std::int32_t> ParseInt32(std::string_view text) { return ParseWhole<std::int32_t>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseWhole<std::int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseWhole<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseWhole<double>(text); }

}  // namespace platform
