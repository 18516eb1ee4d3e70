#include "engine/log/Log.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/FontLocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace engine::sdl {
namespace {

TEST(FontLocatorTest, FindsTheDefaultFamilyAndFallsBackToIt) {
  const FontMatch dejavu = FontLocator::Find("DejaVu Sans");
  ASSERT_TRUE(dejavu.ok()) << dejavu.error;
  EXPECT_FALSE(dejavu.fallback);
  EXPECT_TRUE(std::filesystem::exists(dejavu.file));

  EXPECT_EQ(FontLocator::Find("").file, dejavu.file);
  const FontMatch unknown = FontLocator::Find("No Such Family 123");
  ASSERT_TRUE(unknown.ok());
  EXPECT_TRUE(unknown.fallback);
  EXPECT_EQ(unknown.file, dejavu.file);
}

TEST(FontCacheTest, MeasuresGrowWithTextAndSize) {
  auto sink = std::make_shared<MemoryLogSink>();
  Log log;
  log.AddSink(sink);
  FontCache fonts(&log);
  const float one = fonts.Width("", 24, "a");
  const float four = fonts.Width("", 24, "aaaa");
  EXPECT_GT(one, 0);
  EXPECT_GT(four, one * 3);
  EXPECT_GT(fonts.Width("", 48, "aaaa"), four * 1.5f);
  EXPECT_EQ(fonts.Width("", 24, "aaaa\na"), four);  // widest row
  EXPECT_EQ(fonts.Width("", 24, ""), 0);

  // Shaped Arabic arrives as presentation forms; the default face has them.
  EXPECT_TRUE(TTF_GlyphIsProvided32(fonts.Get("", 24), 0xFEB3));
  EXPECT_TRUE(TTF_GlyphIsProvided32(fonts.Get("", 24), 0xFEFC));

  EXPECT_GT(fonts.LineHeight("", 24), 20);
  EXPECT_GT(fonts.LineHeight("", 48), fonts.LineHeight("", 24));
  // Same face, one open font per size whatever the family spelling.
  EXPECT_EQ(fonts.Get("", 24), fonts.Get("DejaVu Sans", 24));
  EXPECT_EQ(fonts.Get("", 100000), fonts.Get("", FontCache::kMaxSize));

  fonts.Get("No Such Family 123", 24);
  fonts.Get("No Such Family 123", 30);
  EXPECT_TRUE(sink->Contains(LogLevel::Warning, "No Such Family 123"));
  EXPECT_EQ(sink->Lines().size(), 1u);
}

// The size a text that may shrink is drawn at: as large as it fits, never below its smallest size.
TEST(FontCacheTest, FitSizeIsTheLargestSizeThatFitsDownToTheSmallest) {
  FontCache fonts;
  const std::string row = "MMMMMMMMMM";
  const float at24 = fonts.Width("", 24, row);
  const float line24 = fonts.LineHeight("", 24);
  ASSERT_GT(at24, 0);
  struct Case {
    const char* name;
    std::string text;
    int minSize;
    float width, height;
    int expected;  // 0: the largest size below 24 at which the width fits
  };
  const Case cases[] = {
      {"fits as it is", row, 18, at24, line24, 24},
      {"never shrinks without a smallest size", row, 0, at24 / 2, line24, 24},
      {"a smallest size at or above the size changes nothing", row, 30, at24 / 2, line24, 24},
      {"too wide: the largest size whose row fits", row, 12, at24 * 0.85F, 1000, 0},
      {"far too wide: the smallest size", row, 18, at24 / 4, 1000, 18},
      {"too many rows for the height: smaller rows stack lower", row + "\n" + row + "\n" + row, 12, 1000, line24 * 2.5F, 0},
  };
  for (const Case& c : cases) {
    const int size = fonts.FitSize("", 24, c.minSize, c.text, c.width, c.height);
    if (c.expected) {
      EXPECT_EQ(size, c.expected) << c.name;
      continue;
    }
    const auto rows = static_cast<float>(std::count(c.text.begin(), c.text.end(), '\n') + 1);
    EXPECT_LT(size, 24) << c.name;
    EXPECT_GE(size, c.minSize) << c.name;
    EXPECT_LE(fonts.Width("", size, c.text), c.width) << c.name;
    EXPECT_LE(rows * fonts.LineHeight("", size), c.height) << c.name;
    const bool largerFits = fonts.Width("", size + 1, c.text) <= c.width && rows * fonts.LineHeight("", size + 1) <= c.height;
    EXPECT_FALSE(largerFits) << c.name;
  }
  // Asked again (a bubble asks every frame), the answer is the same.
  EXPECT_EQ(fonts.FitSize("", 24, 12, row, at24 * 0.85F, 1000), fonts.FitSize("", 24, 12, row, at24 * 0.85F, 1000));
}

}  // namespace
}  // namespace engine::sdl
