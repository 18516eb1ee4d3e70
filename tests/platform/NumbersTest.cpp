/*
 * Holds the number readers to all or nothing: a plus sign, a space, a trailing letter or a value
 * out of range gives an empty result, never a partial number.
 */
#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Numbers, WholeTextOnly) {
  using platform::ParseInt32;
  EXPECT_EQ(ParseInt32("7"), 7);
  EXPECT_EQ(ParseInt32("-2"), -2);
  EXPECT_EQ(ParseInt32("007"), 7);
  EXPECT_EQ(ParseInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
  for (const char* bad : {"", "+3", "3a", "0x10", "1e2", "-", " 1", "1 ", "2147483648", "99999999999"})
    EXPECT_FALSE(ParseInt32(bad)) << bad;
  EXPECT_EQ(platform::ParseInt64("99999999999"), 99999999999LL);
}

TEST(Numbers, FractionsAreFinite) {
  EXPECT_EQ(platform::ParseFloat("0.25"), 0.25F);
  EXPECT_EQ(platform::ParseDouble("-1e3"), -1000.0);
  // 1e400 is past the largest double, about 1.8e308, and must be refused, not read as infinity.
  for (const char* bad : {"", "+1", "1e400", "inf", "nan", "1.5x", " 2"}) {
    EXPECT_FALSE(platform::ParseDouble(bad)) << bad;
    EXPECT_FALSE(platform::ParseFloat(bad)) << bad;
  }
  EXPECT_FALSE(platform::ParseFloat("1e300"));  // a double, but no float
}

}  // namespace
