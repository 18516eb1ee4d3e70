#pragma once
// Moments and their three text forms. Every form is read exactly: the
// pattern, English names where it has them, real calendar dates and nothing
// around them; anything else is no moment at all. Moments are UTC seconds;
// only differences between them matter to the game, so no time zone is
// applied anywhere.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using Moment = std::chrono::sys_seconds;

// The "date" header of a web reply: "Mon, 05 Aug 2019 14:03:00 GMT". The day
// name must be the date's own.
std::optional<Moment> ParseHttpDate(std::string_view text);
std::string FormatHttpDate(Moment moment);

// How release moments are stored: "08/05/2019 14:03:00" (month, day, year,
// 24-hour time), the general date-and-time form of the invariant culture, so
// stores written by earlier builds read the same.
std::optional<Moment> ParseStoredMoment(std::string_view text);
std::string FormatStoredMoment(Moment moment);

// The native host's "CurrentTime": "05.08.2019 14:03:00".
std::optional<Moment> ParseHostTime(std::string_view text);
std::string FormatHostTime(Moment moment);

int YearOf(Moment moment);

// A clock is trusted only when its year is above 2018: the minimum moment,
// a device that lost its clock and the year-one default all fall below it.
inline bool IsTrustedTime(Moment moment) { return YearOf(moment) > 2018; }

// The moment before any clock was read.
inline constexpr Moment kNoTime{};

}  // namespace platform
