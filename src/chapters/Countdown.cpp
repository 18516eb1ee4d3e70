/*
 * Turns a remaining wait into a fraction of days, a slider position and a short text, by plain
 * arithmetic on whole seconds without stored state.
 */
#include "chapters/Countdown.h"

#include <cstdio>

#include "localisation/DisplayText.h"

namespace game::countdown {

namespace {
std::string TwoDigits(long long value) {
  char text[24];
  std::snprintf(text, sizeof text, "%02lld", value);
  return text;
}
}  // namespace

float TimeSpanToFloat(std::chrono::seconds span) {
  return static_cast<float>(static_cast<double>(span.count()) / 86400.0);
}

// Three days left give 0, one day about 0.67 and no wait 1; a wait above three days goes below 0,
// as nothing is clamped.
float SliderValue(std::chrono::seconds remaining) { return 1.0F - TimeSpanToFloat(remaining) / 3.0F; }

std::string Text(std::chrono::seconds remaining, std::string_view daysWord) {
  const long long total = remaining.count();
  const long long days = total / 86400;
  // 93600 s is 1 day; the 7200 s left over make 2 hours.
  const long long hours = total % 86400 / 3600;
  const long long minutes = total % 3600 / 60;
  const long long seconds = total % 60;
  if (days >= 1) {
    const std::string dayCount = std::to_string(days), hourPart = std::to_string(hours) + "h";
    return JoinForDisplay({dayCount, daysWord, hourPart});
  }
  if (hours >= 1) return std::to_string(hours) + "h " + TwoDigits(minutes) + "m";
  return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

}  // namespace game::countdown
