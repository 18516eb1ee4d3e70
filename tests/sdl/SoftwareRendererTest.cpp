/*
 * Draws small frames with the software renderer and reads single pixels back to check rects,
 * sprites, text and saved pictures. Pictures are written to a scratch folder when a test needs
 * them, and a memory sink on the log shows what the renderer reported. Several tests draw more
 * than once on the same renderer, because its stores of baked sprites and text rows outlive a
 * frame and must not change what is seen. Expected colours are exact where nothing is blended and
 * have a small tolerance where rounding can differ.
 */
#include "engine/log/Log.h"
#include "engine/sdl/SoftwareRenderer.h"
#include "SdlTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace engine::sdl {
namespace {

using render::Color;
using render::DrawRect;
using render::DrawSprite;
using render::DrawText;
using render::RectF;
using render::TextAlign;
using testing::Changed;
using testing::Frame;
using testing::ScratchDir;
using testing::WritePicture;

constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};

// An empty source rect stands for the whole picture, rotation is in degrees, and the white default
// tint leaves the picture's colours as they are.
DrawSprite Sprite(std::filesystem::path file, RectF source, RectF dest, float rotation = 0, Color tint = kWhite) {
  return DrawSprite{std::move(file), source, dest, rotation, tint};
}

// The 8-bit channels are promoted to int before the subtraction, so a darker first colour gives a
// negative difference and does not wrap around.
bool Near(Color a, Color b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

class SoftwareRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { log.AddSink(sink); }

  // The ASSERTs in WritePicture leave only that helper. If writing fails the test is marked
  // failed, but the path still comes back and the drawing goes on with a missing picture.
  std::filesystem::path Picture(const std::string& name, int w, int h,
                                const std::function<Color(int, int)>& colour) {
    auto file = scratch.path() / name;
    WritePicture(file, w, h, colour);
    return file;
  }

  ScratchDir scratch;
  std::shared_ptr<MemoryLogSink> sink = std::make_shared<MemoryLogSink>();
  Log log;
  // Declared after the log whose address it is given: members are destroyed in reverse order, so
  // the log outlives the renderer.
  SoftwareRenderer renderer{&log};
};

TEST_F(SoftwareRendererTest, RectsDrawOnlyWhereTheyAreAndBlendByAlpha) {
  renderer.Draw(Frame(540, 960, {DrawRect{{10, 20, 30, 40}, {255, 0, 0, 255}},
                                 DrawRect{{100, 100, 10, 10}, {255, 0, 0, 128}}}));
  ASSERT_EQ(renderer.FrameWidth(), 540);
  ASSERT_EQ(renderer.FrameHeight(), 960);
  // A rect covers its start but not its end: x from 10 to 39 and y from 20 to 59. The checks sit
  // on the first and last covered pixels and just outside them.
  EXPECT_EQ(renderer.PixelAt(10, 20), (Color{255, 0, 0, 255}));
  EXPECT_EQ(renderer.PixelAt(39, 59), (Color{255, 0, 0, 255}));
  EXPECT_EQ(renderer.PixelAt(40, 60), kBlack);
  EXPECT_EQ(renderer.PixelAt(9, 20), kBlack);
  // Red at alpha 128 over black gives 255 * 128 / 255 = 128. The cast to int makes the message
  // print a number, as a std::uint8_t would print as a character.
  EXPECT_TRUE(Near(renderer.PixelAt(105, 105), {128, 0, 0, 255})) << int(renderer.PixelAt(105, 105).r);
  EXPECT_EQ(renderer.PixelAt(300, 500), kBlack);
}

TEST_F(SoftwareRendererTest, SpriteUsesSourceRectTintAndAlpha) {
  // Left half red, right half green: a source rect on the right half must
  // bring no red.
  auto sheet = Picture("sheet.png", 16, 8, [](int x, int) { return x < 8 ? Color{255, 0, 0, 255} : Color{0, 255, 0, 255}; });
  auto white = Picture("white.png", 4, 4, [](int, int) { return kWhite; });
  // The first sprite takes the right half of the sheet, the second all of it. The third shows that
  // a tint multiplies, as white times blue is blue, and the fourth that the tint's alpha sets the
  // opacity.
  renderer.Draw(Frame(200, 200, {Sprite(sheet, {8, 0, 8, 8}, {0, 0, 40, 40}),
                                 Sprite(sheet, {}, {50, 0, 40, 20}),
                                 Sprite(white, {}, {100, 100, 20, 20}, 0, {0, 0, 255, 255}),
                                 Sprite(white, {}, {150, 150, 20, 20}, 0, {255, 255, 255, 128})}));
  // Two pixels in from the corners, where scaling that sampled across the source rect's edge would
  // first bring in red.
  EXPECT_EQ(renderer.PixelAt(2, 2), (Color{0, 255, 0, 255}));
  EXPECT_EQ(renderer.PixelAt(37, 37), (Color{0, 255, 0, 255}));
  EXPECT_EQ(renderer.PixelAt(52, 10), (Color{255, 0, 0, 255}));  // whole picture: red on the left
  EXPECT_EQ(renderer.PixelAt(88, 10), (Color{0, 255, 0, 255}));
  EXPECT_EQ(renderer.PixelAt(110, 110), (Color{0, 0, 255, 255}));
  EXPECT_TRUE(Near(renderer.PixelAt(160, 160), {128, 128, 128, 255}));
  EXPECT_EQ(renderer.PixelAt(45, 45), kBlack);
  EXPECT_EQ(renderer.PixelAt(125, 125), kBlack);
}

TEST_F(SoftwareRendererTest, StillSpritesLookTheSameOnceBaked) {
  // The second sighting of a sprite draws from a baked copy; it must not show.
  auto opaque = Picture("opaque.png", 30, 20, [](int x, int y) {
    return Color{static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 12), 90, 255};
  });
  auto cutout = Picture("cutout.png", 16, 16, [](int x, int y) {
    const int dx = x - 8, dy = y - 8;
    return Color{250, 200, 10, static_cast<std::uint8_t>(dx * dx + dy * dy < 40 ? 255 : dx * dx + dy * dy < 60 ? 100 : 0)};
  });
  // The five sprites differ in how a baked copy could go wrong: enlarged, at its own size, at a
  // fractional position with a tint, cut from a source rect, and running off the left and bottom
  // edges. Rects lie below and above them to show that the drawing order holds.
  const auto frame = Frame(120, 120, {Sprite(opaque, {}, {0, 0, 120, 80}),
                                      DrawRect{{5, 5, 30, 30}, {0, 200, 0, 255}},  // under a bake
                                      Sprite(cutout, {}, {10, 10, 16, 16}),
                                      Sprite(cutout, {}, {30.6f, 10.2f, 40, 24}, 0, {255, 128, 0, 255}),
                                      Sprite(cutout, {4, 4, 8, 8}, {60, 60, 50, 50}, 0, {255, 255, 255, 100}),
                                      Sprite(opaque, {}, {-10, 90, 60, 40}, 0, {255, 255, 255, 200}),
                                      DrawRect{{50, 50, 20, 20}, {0, 0, 255, 255}}},
                          {40, 40, 40, 255});
  renderer.Draw(frame);
  // The first drawing is the reference, kept row by row, so pixel (x, y) is found again at y * 120
  // + x.
  std::vector<Color> first;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x) first.push_back(renderer.PixelAt(x, y));
  renderer.Draw(frame);
  renderer.Draw(frame);
  ASSERT_NE(renderer.Drawer()->Baked(), nullptr);
  // One baked copy for each of the five sprites, though they come from two pictures; the two rects
  // add none.
  EXPECT_EQ(renderer.Drawer()->Baked()->Size(), 5u);
  // Differences are counted rather than checked pixel by pixel, so a bad bake gives one failure
  // with its extent and not thousands of messages.
  int differing = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x) differing += !Near(renderer.PixelAt(x, y), first[static_cast<std::size_t>(y * 120 + x)], 2);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(renderer.PixelAt(55, 55), (Color{0, 0, 255, 255}));  // the rect stays on top of the bakes
}

// A fade draws one sprite at a new opacity every frame: it is baked once, and
// every step still blends as the first, unbaked, drawing did.
TEST_F(SoftwareRendererTest, AFadingSpriteIsBakedOnceAndBlendsAtEveryStep) {
  auto face = Picture("face.png", 10, 10, [](int, int) { return Color{250, 200, 10, 255}; });
  for (int step = 0; step <= 10; ++step) {
    const auto alpha = static_cast<std::uint8_t>(step * 25);
    renderer.Draw(Frame(100, 100, {DrawRect{{0, 0, 100, 100}, {40, 40, 40, 255}},
                                   Sprite(face, {}, {20, 20, 60, 60}, 0, {255, 255, 255, alpha})}));
    // Ordinary alpha blending in whole numbers. At step 4 alpha is 100, so red is (250 * 100 + 40
    // * 155) / 255 = 122; at step 0 only the grey 40 is left.
    const auto mix = [alpha](int over, int under) { return (over * alpha + under * (255 - alpha)) / 255; };
    EXPECT_TRUE(Near(renderer.PixelAt(50, 50),
                     {static_cast<std::uint8_t>(mix(250, 40)), static_cast<std::uint8_t>(mix(200, 40)),
                      static_cast<std::uint8_t>(mix(10, 40)), 255}))
        << "step " << step << ": " << int(renderer.PixelAt(50, 50).r);
  }
  ASSERT_NE(renderer.Drawer()->Baked(), nullptr);
  // Opacity must not tell baked copies apart, or this fade would leave one behind for each new
  // alpha.
  EXPECT_EQ(renderer.Drawer()->Baked()->Size(), 1u);
}

TEST_F(SoftwareRendererTest, SpriteRotatesAboutItsCentre) {
  auto bar = Picture("bar.png", 20, 2, [](int, int) { return kWhite; });
  // The bar covers x 50 to 150 and y 95 to 105, so its centre is (100, 100). A turn about a corner
  // would give the same size but move that centre.
  renderer.Draw(Frame(200, 200, {Sprite(bar, {}, {50, 95, 100, 10}, 90)}));
  const auto box = Changed(renderer, kBlack);
  ASSERT_FALSE(box.empty());
  // Upright now: 10 wide and 100 tall around the same centre (100, 100).
  EXPECT_NEAR(box.centreX(), 100, 2);
  EXPECT_NEAR(box.centreY(), 100, 2);
  // PixelBox ends are inclusive, so the size needs the + 1.
  EXPECT_NEAR(box.x1 - box.x0 + 1, 10, 2);
  EXPECT_NEAR(box.y1 - box.y0 + 1, 100, 2);
}

TEST_F(SoftwareRendererTest, MissingPictureShowsMagentaAndIsReportedOnce) {
  const auto frame = Frame(100, 100, {Sprite(scratch.path() / "nope.png", {}, {10, 10, 20, 20})});
  // Drawn twice because a missing picture is asked for again in every frame; reporting it each
  // time would flood the log.
  renderer.Draw(frame);
  renderer.Draw(frame);
  EXPECT_EQ(renderer.PixelAt(15, 15), (Color{255, 0, 255, 255}));
  EXPECT_EQ(renderer.PixelAt(50, 50), kBlack);
  int reports = 0;
  for (const auto& line : sink->Lines()) reports += line.text.find("nope.png") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST_F(SoftwareRendererTest, BadCommandsAndFrameSizesAreSkipped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // This has to come before any good frame: SavePng is expected to fail because nothing has been
  // drawn yet, and a later frame would give it something to write.
  renderer.Draw(Frame(0, 960, {}));
  EXPECT_TRUE(sink->Contains(LogLevel::Error, "out of range"));
  EXPECT_FALSE(renderer.SavePng(scratch.path() / "none.png"));

  // Each command is bad in its own way. NaN makes every ordering comparison false and so slips
  // past a plain range check, and turning 1e30 into an int is undefined in C++. Negative sizes and
  // an empty file name with an empty rect are the milder cases.
  renderer.Draw(Frame(50, 50, {DrawRect{{nan, 0, 10, 10}, {255, 0, 0, 255}},
                               Sprite(scratch.path() / "x.png", {1e30f, 0, 5, 5}, {-1e30f, 0, 1e30f, 60}, 1e30f),
                               DrawText{"y", "", 10, kWhite, {1e30f, 0, 5, 5}},
                               DrawRect{{0, 0, -10, 10}, {255, 0, 0, 255}},
                               DrawText{"x", "", -5, kWhite, {0, 0, 50, 50}},
                               Sprite("", {}, {0, 0, 0, 0})}));
  // The text is clamped to the smallest size at the top left; the rest draws nothing.
  EXPECT_EQ(renderer.PixelAt(30, 30), kBlack);
}

TEST_F(SoftwareRendererTest, SavePngWritesTheLastFrame) {
  renderer.Draw(Frame(540, 960, {DrawRect{{0, 0, 10, 10}, {10, 200, 30, 255}}}, {1, 2, 3, 255}));
  const auto file = scratch.path() / "shot.png";
  ASSERT_TRUE(renderer.SavePng(file));
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 540);
  EXPECT_EQ(loaded->h, 960);
  // The loader picks the pixel format from the file; after this conversion the bytes of a pixel
  // are red, green, blue and alpha in that order.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* p = static_cast<const Uint8*>(rgba->pixels);
  EXPECT_EQ((Color{p[0], p[1], p[2], p[3]}), (Color{10, 200, 30, 255}));
  // Pixel (20, 20): rows are stepped by pitch, which may be larger than width * 4, and columns by
  // 4 bytes.
  const auto* q = p + 20 * rgba->pitch + 20 * 4;
  EXPECT_EQ((Color{q[0], q[1], q[2], q[3]}), (Color{1, 2, 3, 255}));
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  // The parent folders do not exist, so the failure must come back as false.
  EXPECT_FALSE(renderer.SavePng(scratch.path() / "no" / "such" / "dir.png"));
}

// What one alignment should do, split into two axes so that each is checked without regard to the
// other.
struct AlignCase {
  TextAlign align;
  int across;  // -1 left, 0 centre, 1 right
  int down;    // -1 upper, 0 middle, 1 lower
};

TEST_F(SoftwareRendererTest, TextLandsWhereItsAlignmentSays) {
  // The box runs from 20 to 280 on both axes, so its middle is 150 and equal margins show up as a
  // centre of 150.
  const RectF box{20, 20, 260, 260};
  const AlignCase cases[] = {
      {TextAlign::UpperLeft, -1, -1},  {TextAlign::UpperCenter, 0, -1}, {TextAlign::UpperRight, 1, -1},
      {TextAlign::MiddleLeft, -1, 0},  {TextAlign::MiddleCenter, 0, 0}, {TextAlign::MiddleRight, 1, 0},
      {TextAlign::LowerLeft, -1, 1},   {TextAlign::LowerCenter, 0, 1},  {TextAlign::LowerRight, 1, 1},
  };
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    // Both rows hold the same letters and are equally wide, so the box around the ink shows where
    // the block lies on both axes.
    renderer.Draw(Frame(300, 300, {DrawText{"Mm\nMm", "", 20, kWhite, box, c.align}}));
    const auto ink = Changed(renderer, kBlack);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.x0, 20);
    EXPECT_LE(ink.x1, 280);
    EXPECT_GE(ink.y0, 20);
    EXPECT_LE(ink.y1, 280);
    const float near = 10;  // glyph bearings keep ink a few pixels off the edge
    if (c.across < 0) {
      EXPECT_LT(ink.x0, 20 + near);
    }
    if (c.across == 0) {
      EXPECT_NEAR(ink.centreX(), 150, 3);
    }
    if (c.across > 0) {
      EXPECT_GT(ink.x1, 280 - near);
    }
    if (c.down < 0) {
      EXPECT_LT(ink.y0, 20 + near);
    }
    if (c.down == 0) {
      // Looser than across: these letters have nothing below the baseline, so their ink need not
      // sit in the middle of the line.
      EXPECT_NEAR(ink.centreY(), 150, 6);
    }
    if (c.down > 0) {
      EXPECT_GT(ink.y1, 280 - near - 6);
    }  // descent leaves a gap below
  }
}

TEST_F(SoftwareRendererTest, RowsStackAndEachRowIsAlignedOnItsOwn) {
  // A short row under a long one, right aligned: the short row's ink starts
  // further right than the long one's.
  renderer.Draw(Frame(300, 100, {DrawText{"MMMMMM\nM", "", 20, kWhite, {0, 0, 300, 100}, TextAlign::UpperRight}}));
  const float line = renderer.LineHeight("", 20);
  // With a height of 0 no pixel would count as first row and the comparison below would mean
  // nothing.
  ASSERT_GT(line, 0);
  // 300 is one past the last column and stays if a row has no ink, which is why the last check
  // asks for less than 300.
  int firstRowLeft = 300, secondRowLeft = 300;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 300; ++x) {
      if (renderer.PixelAt(x, y) == kBlack) continue;
      int& left = y < line ? firstRowLeft : secondRowLeft;
      left = std::min(left, x);
    }
  }
  // Aligning the block as a whole would start both rows at the same column. One limit at 250 and
  // the other at 260 can only hold if the single letter was moved right by itself.
  EXPECT_LT(firstRowLeft, 250);
  EXPECT_GT(secondRowLeft, 260);
  EXPECT_LT(secondRowLeft, 300);
}

TEST_F(SoftwareRendererTest, TextTakesItsColourAndFadesWithoutNewRows) {
  // Returns the strongest red in the frame and demands on the way that no pixel has any green,
  // which would betray a row kept from the green drawing.
  auto brightest = [&] {
    Color best{0, 0, 0, 0};
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 200; ++x) {
        const Color c = renderer.PixelAt(x, y);
        EXPECT_EQ(c.g, 0);
        best.r = std::max(best.r, c.r);
      }
    return best.r;
  };
  // The same text, font and size in green first: if stored rows were found without regard to
  // colour, the red drawing would come out green.
  renderer.Draw(Frame(200, 60, {DrawText{"MMMM", "", 40, {0, 255, 0, 255}, {0, 0, 200, 60}}}));
  renderer.Draw(Frame(200, 60, {DrawText{"MMMM", "", 40, {255, 0, 0, 255}, {0, 0, 200, 60}}}));
  EXPECT_GT(brightest(), 250);
  renderer.Draw(Frame(200, 60, {DrawText{"MMMM", "", 40, {255, 0, 0, 128}, {0, 0, 200, 60}}}));
  EXPECT_NEAR(brightest(), 128, 3);
  // Three drawings leave two stored texts, as the half transparent red reuses the opaque red one
  // and is faded when drawn.
  EXPECT_EQ(renderer.Drawer()->Texts().Size(), 2u);  // one per colour, none per alpha
}

// A text that may shrink is drawn inside its box; sized by the whole text it is typed out from, a part of
// it keeps that size.
TEST_F(SoftwareRendererTest, TextThatMayShrinkStaysInsideItsBoxAndKeepsTheSizeOfItsWholeText) {
  const std::string row = "MMMMMMMMMMMMMMMMMMMM";
  // The box is four fifths of the row's width at 24 px, so the row must shrink to about 24 * 0.8 =
  // 19 px, well above the smallest size of 12.
  const RectF box{0, 0, renderer.Width("", 24, row) * 0.8F, 60};
  auto inkRight = [&](const DrawText& text) {
    renderer.Draw(Frame(600, 60, {text}));
    return Changed(renderer, kBlack).x1;
  };
  const int full = inkRight(DrawText{row, "", 24, kWhite, box});
  EXPECT_GT(full, box.w) << "without a smallest size the row runs out of its box";
  const int shrunk = inkRight(DrawText{row, "", 24, kWhite, box, TextAlign::UpperLeft, 12});
  EXPECT_LE(shrunk, box.w);
  // Dropping straight to 12 px would halve the row and fill only 0.5 / 0.8 = 0.625 of the box,
  // which this limit rules out.
  EXPECT_GT(shrunk, box.w * 0.8F) << "as large as it fits";
  // Half the row, sized by the whole: its ink ends at half the shrunk row's, not at the half of a 24 px row.
  const int typed = inkRight(DrawText{row.substr(0, 10), "", 24, kWhite, box, TextAlign::UpperLeft, 12, row});
  EXPECT_NEAR(typed, shrunk / 2.0, 4);
}

TEST_F(SoftwareRendererTest, ArabicPresentationFormsRender) {
  // Already shaped: "سلام" in presentation forms, display order.
  const std::string arabic = "\xEF\xBB\xA3\xEF\xBA\x8E\xEF\xBB\xBC\xEF\xBA\xB3";
  EXPECT_GT(renderer.Width("", 24, arabic), 10);
  renderer.Draw(Frame(200, 60, {DrawText{arabic, "DejaVu Sans", 24, kWhite, {0, 0, 200, 60}, TextAlign::UpperRight}}));
  const auto ink = Changed(renderer, kBlack);
  ASSERT_FALSE(ink.empty());
  // Right aligned in a 200 wide box, so the ink has to stay in the right half.
  EXPECT_GT(ink.x0, 100);
}

}  // namespace
}  // namespace engine::sdl
