#pragma once
// Values as the commands print them in JSON. Texts come from content files
// and stored preferences, which may hold bytes that are not UTF-8; they are
// printed with U+FFFD in their place, as the game draws them, instead of
// stopping the JSON writer.

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"
#include "platform/text/Utf8.h"

namespace app {

inline nlohmann::ordered_json JsonText(std::string_view text) {
  if (platform::IsValidUtf8(text)) return std::string(text);
  return platform::ReplaceInvalidUtf8(text);
}

// Integers and floats as numbers, texts as strings.
inline nlohmann::ordered_json JsonOf(const engine::PreferenceValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
  if (const auto* text = std::get_if<std::string>(&value)) return JsonText(*text);
  // Go through the shortest text of the float so 0.3F prints as 0.3, not as
  // the widened double 0.30000001192092896.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value));
  *result.ptr = '\0';
  return std::strtod(buffer, nullptr);
}

// Every text is replaced before it goes in; the writer's own replacement
// only guards against one that was missed.
inline std::string PrintedJson(const nlohmann::ordered_json& document) {
  return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace app
