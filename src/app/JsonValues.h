#pragma once
// Preference values as JSON: integers and floats as numbers, texts as strings.

#include <charconv>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/prefs/PreferenceStore.h"

namespace app {

inline nlohmann::ordered_json JsonOf(const engine::PreferenceValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  // Go through the shortest text of the float so 0.3F prints as 0.3, not as
  // the widened double 0.30000001192092896.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value));
  *result.ptr = '\0';
  return std::strtod(buffer, nullptr);
}

}  // namespace app
