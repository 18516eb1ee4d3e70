/*
 * Checks the HTTP, stored and host text forms of a moment in both directions, then near misses
 * that must not parse, and last the year from which a clock reading is trusted. Parsers return an
 * empty result for text they refuse.
 */
#include "platform/dates/DateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Moment;

// Takes calendar parts as UTC, with no time zone applied. The date must exist, because nothing
// here checks it.
Moment At(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
  using namespace std::chrono;
  return sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
}

TEST(DateTime, EachFormReadsBackWhatItWrote) {
  const Moment moment = At(2019, 8, 5, 14, 3, 0);
  EXPECT_EQ(platform::FormatHttpDate(moment), "Mon, 05 Aug 2019 14:03:00 GMT");
  // The stored form puts the month first and the host form the day, so 5 August is 08/05 in one
  // and 05.08 in the other.
  EXPECT_EQ(platform::FormatStoredMoment(moment), "08/05/2019 14:03:00");
  EXPECT_EQ(platform::FormatHostTime(moment), "05.08.2019 14:03:00");
  for (const Moment m : {moment, At(2024, 2, 29, 23, 59, 59), At(1, 1, 1, 0, 0, 0), At(2099, 12, 31, 0, 0, 1)}) {
    EXPECT_EQ(platform::ParseHttpDate(platform::FormatHttpDate(m)), m);
    EXPECT_EQ(platform::ParseStoredMoment(platform::FormatStoredMoment(m)), m);
    EXPECT_EQ(platform::ParseHostTime(platform::FormatHostTime(m)), m);
  }
}

TEST(DateTime, OnlyTheExactPatternIsAMoment) {
  for (const char* bad : {"", "Mon, 05 Aug 2019 14:03:00 UTC", "mon, 05 Aug 2019 14:03:00 GMT",
                          "Tue, 05 Aug 2019 14:03:00 GMT",  // 5 August 2019 was a Monday
                          "Mon, 5 Aug 2019 14:03:00 GMT", "Mon, 05 aug 2019 14:03:00 GMT",
                          "Mon, 05 Aug 2019 24:00:00 GMT", "Thu, 29 Feb 2019 10:00:00 GMT",
                          "Mon, 05 Aug 2019 14:03:00 GMT ", "Monday, 05-Aug-19 14:03:00 GMT"})
    EXPECT_FALSE(platform::ParseHttpDate(bad)) << bad;
  // 13/05 fails because 13 is read as the month, and 02/30 has the right shape but is no real day.
  for (const char* bad : {"8/5/2019 14:03:00", "13/05/2019 14:03:00", "08/05/2019 2:03:00 PM", "08/05/2019",
                          "08-05-2019 14:03:00", "02/30/2019 10:00:00", "08/05/2019 14:03:0x"})
    EXPECT_FALSE(platform::ParseStoredMoment(bad)) << bad;
  EXPECT_FALSE(platform::ParseHostTime("2019-08-05 14:03:00"));
  EXPECT_FALSE(platform::ParseHostTime("05.08.19 14:03:00"));
}

TEST(DateTime, OnlyYearsAfter2018AreTrusted) {
  EXPECT_FALSE(platform::IsTrustedTime(platform::kNoTime));
  // One second before the first trusted moment.
  EXPECT_FALSE(platform::IsTrustedTime(At(2018, 12, 31, 23, 59, 59)));
  EXPECT_TRUE(platform::IsTrustedTime(At(2019, 1, 1, 0, 0, 0)));
}

}  // namespace
