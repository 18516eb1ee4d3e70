#pragma once
// The countdown of a waiting chapter as the preview shows it, with no scene.
//
//   at least a day     "2 day(s) 5h"   days, the language's days word, hours
//   at least an hour   "5h 07m"
//   less               "07:09"         minutes and seconds
//
// Days and hours are not padded. In a right-to-left language the parts read
// from the right (the days word arrives shaped from the language file).

#include <chrono>
#include <string>
#include <string_view>

namespace game::countdown {

// The span in days with fractions.
float TimeSpanToFloat(std::chrono::seconds span);

// The slider's value for a remaining wait: 1 minus the wait over three days.
float SliderValue(std::chrono::seconds remaining);

// The text for a remaining wait above zero.
std::string Text(std::chrono::seconds remaining, std::string_view daysWord);

}  // namespace game::countdown
