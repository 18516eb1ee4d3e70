/*
 * Converts moments to and from three fixed-width text forms. The parsers check length and
 * separators first, read the fields with Digits and TimeOfDay, and pass them to Compose, which
 * refuses impossible dates. The formatters go the other way through Split, which breaks a moment
 * into date, time of day and weekday.
 */
#include "platform/dates/DateTime.h"

#include <date/date.h>

#include <array>
#include <cstdio>

namespace platform {

namespace {

// The order is the index: Sunday is 0, as in the weekday number from Split, and a month stands at
// its number minus one. The entries are whole literals, so data() ends in a null and can be
// printed with %s.
constexpr std::array<std::string_view, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Reads exactly `width` digits at `at`.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t width) {
  if (at + width > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + width; ++i) {
    // Signs and spaces fail too, so "+5" and " 5" are not numbers.
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// A position past the end counts as a mismatch and is not read.
bool Char(std::string_view text, std::size_t at, char expected) { return at < text.size() && text[at] == expected; }

// A calendar date and a time of day, checked, as a moment.
std::optional<Moment> Compose(int year, int month, int day, int hour, int minute, int second) {
  const date::year_month_day ymd{date::year{year}, date::month{static_cast<unsigned>(month)},
                                 date::day{static_cast<unsigned>(day)}};
  // ok() knows month lengths and leap years: 29 February passes in 2020 and fails in 2019. Second
  // 60 is refused. Negative fields need no test, because Digits never yields them.
  if (!ymd.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  // The days become seconds before the time is added: 2 January 1970, 01:00:00 is 86400 + 3600 =
  // 90000.
  return Moment{date::sys_days{ymd}.time_since_epoch()} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
         std::chrono::seconds{second};
}

// "HH:mm:ss" at `at`.
bool TimeOfDay(std::string_view text, std::size_t at, int& hour, int& minute, int& second) {
  // Checks only the shape; ranges are left to Compose, so "99:99:99" passes here. The outputs are
  // written only on success.
  const auto h = Digits(text, at, 2), m = Digits(text, at + 3, 2), s = Digits(text, at + 6, 2);
  if (!h || !m || !s || !Char(text, at + 2, ':') || !Char(text, at + 5, ':')) return false;
  hour = *h, minute = *m, second = *s;
  return true;
}

struct Parts {
  date::year_month_day ymd;
  date::hh_mm_ss<std::chrono::seconds> time;
  unsigned weekday;
};

Parts Split(Moment moment) {
  // Floor, not truncation, keeps the time of day positive before 1970: one second before the epoch
  // is 31 December 1969, 23:59:59.
  const auto days = date::floor<date::days>(moment);
  return {date::year_month_day{days}, date::hh_mm_ss<std::chrono::seconds>{moment - days},
          date::weekday{days}.c_encoding()};
}

// The format must take six ints: three date fields in the caller's order, then hour, minute and
// second.
std::string Print(const char* format, int a, int b, int c, const Parts& p) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, a, b, c, static_cast<int>(p.time.hours().count()),
                static_cast<int>(p.time.minutes().count()), static_cast<int>(p.time.seconds().count()));
  return buffer;
}

}  // namespace

// The fields start at fixed places: day at 5, month at 8, year at 12, time at 17. The length is
// tested first because substr throws when it starts past the end.
std::optional<Moment> ParseHttpDate(std::string_view text) {
  // "ddd, dd MMM yyyy HH:mm:ss GMT"
  if (text.size() != 29 || text.substr(3, 2) != ", " || text.substr(25) != " GMT" || !Char(text, 7, ' ') ||
      !Char(text, 11, ' ') || !Char(text, 16, ' '))
    return std::nullopt;
  // Both searches are case-sensitive and stop one past the table when nothing matches: 7 for the
  // day, 12 for the month.
  std::size_t weekday = 0;
  while (weekday < kDays.size() && kDays[weekday] != text.substr(0, 3)) ++weekday;
  int month = 0;
  while (month < 12 && kMonths[static_cast<std::size_t>(month)] != text.substr(8, 3)) ++month;
  const auto day = Digits(text, 5, 2), year = Digits(text, 12, 4);
  int hour = 0, minute = 0, second = 0;
  if (weekday == kDays.size() || month == 12 || !day || !year || !TimeOfDay(text, 17, hour, minute, second))
    return std::nullopt;
  const auto moment = Compose(*year, month + 1, *day, hour, minute, second);
  // 5 August 2019 is a Monday, weekday 1; with "Tue" in front the search gave 2, and the text is
  // refused.
  if (!moment || Split(*moment).weekday != weekday) return std::nullopt;
  return moment;
}

std::string FormatHttpDate(Moment moment) {
  const Parts p = Split(moment);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s, %02u %s %04d %02d:%02d:%02d GMT", kDays[p.weekday].data(),
                static_cast<unsigned>(p.ymd.day()), kMonths[static_cast<unsigned>(p.ymd.month()) - 1].data(),
                static_cast<int>(p.ymd.year()), static_cast<int>(p.time.hours().count()),
                static_cast<int>(p.time.minutes().count()), static_cast<int>(p.time.seconds().count()));
  return buffer;
}

// Leading zeros are required: "8/5/2019 14:03:00" has 17 characters and fails the length test.
std::optional<Moment> ParseStoredMoment(std::string_view text) {
  // "MM/dd/yyyy HH:mm:ss"
  if (text.size() != 19 || !Char(text, 2, '/') || !Char(text, 5, '/') || !Char(text, 10, ' ')) return std::nullopt;
  const auto month = Digits(text, 0, 2), day = Digits(text, 3, 2), year = Digits(text, 6, 4);
  int hour = 0, minute = 0, second = 0;
  if (!month || !day || !year || !TimeOfDay(text, 11, hour, minute, second)) return std::nullopt;
  return Compose(*year, *month, *day, hour, minute, second);
}

std::string FormatStoredMoment(Moment moment) {
  const Parts p = Split(moment);
  // Zero padding gives the fixed widths that ParseStoredMoment demands.
  return Print("%02d/%02d/%04d %02d:%02d:%02d", static_cast<int>(static_cast<unsigned>(p.ymd.month())),
               static_cast<int>(static_cast<unsigned>(p.ymd.day())), static_cast<int>(p.ymd.year()), p);
}

// The day comes first here: "05.08.2019" is 5 August, while "05/08/2019" in the stored form is 8
// May.
std::optional<Moment> ParseHostTime(std::string_view text) {
  // "dd.MM.yyyy HH:mm:ss"
  if (text.size() != 19 || !Char(text, 2, '.') || !Char(text, 5, '.') || !Char(text, 10, ' ')) return std::nullopt;
  const auto day = Digits(text, 0, 2), month = Digits(text, 3, 2), year = Digits(text, 6, 4);
  int hour = 0, minute = 0, second = 0;
  if (!month || !day || !year || !TimeOfDay(text, 11, hour, minute, second)) return std::nullopt;
  return Compose(*year, *month, *day, hour, minute, second);
}

std::string FormatHostTime(Moment moment) {
  const Parts p = Split(moment);
  return Print("%02d.%02d.%04d %02d:%02d:%02d", static_cast<int>(static_cast<unsigned>(p.ymd.day())),
               static_cast<int>(static_cast<unsigned>(p.ymd.month())), static_cast<int>(p.ymd.year()), p);
}

// The year is taken in UTC, so it changes at midnight UTC whatever the device's zone.
int YearOf(Moment moment) { return static_cast<int>(Split(moment).ymd.year()); }

}  // namespace platform
