#include "engine/log/Log.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/FontLocator.h"

#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
}  // namespace engine::sdl
