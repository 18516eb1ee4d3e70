// Pictures of a dialogue line and of the answer panel, drawn by the software
// renderer the run command uses, checked by the pixels the text and the
// panels put over the background.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "../app/CommandRunner.h"

namespace {

namespace fs = std::filesystem;

struct Box {
  int x0, y0, x1, y1;
};

struct Rgb {
  int r, g, b;
};

// Pixels of the box whose colour is within `tolerance` of `colour` on every channel.
int CountNear(SDL_Surface* shot, Box box, Rgb colour, int tolerance) {
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
  int count = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      const auto* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
      if (std::abs(p[0] - colour.r) <= tolerance && std::abs(p[1] - colour.g) <= tolerance &&
          std::abs(p[2] - colour.b) <= tolerance)
        ++count;
    }
  SDL_FreeSurface(rgb);
  return count;
}

int Area(Box box) { return (box.x1 - box.x0) * (box.y1 - box.y0); }

constexpr Rgb kBackground{0x40, 0x50, 0x60};
constexpr Rgb kBubble{0xff, 0xf8, 0xe8};
constexpr Rgb kInk{0x10, 0x10, 0x10};
constexpr Rgb kAnswer{0xff, 0xff, 0xff};
constexpr Rgb kAnswerInk{0x20, 0x20, 0x20};

// Under the narrator, the bubble is centred at (270, 680), 480 by 200; the first
// answer button at (270, 150), 440 by 80.
constexpr Box kBubbleBox{40, 590, 500, 770};
constexpr Box kFirstAnswer{60, 115, 480, 185};

class Screenshots : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG); }
  SDL_Surface* Load(const fs::path& file) {
    SDL_Surface* shot = IMG_Load(file.c_str());
    EXPECT_NE(shot, nullptr) << file << ": " << IMG_GetError();
    return shot;
  }
  apptest::ScratchDir scratch;
};

TEST_F(Screenshots, ShowTheDialogueLineAndTheAnswers) {
  const fs::path dialogue = scratch.path() / "dialogue.png";
  const fs::path answers = scratch.path() / "answers.png";
  const fs::path script = scratch.path() / "shots.script";
  std::ofstream(script) << "until active ButtonNext true 2\n"
                           "screenshot \"" << dialogue.string() << "\"\n"
                           "tap ButtonNext\nuntil active ButtonNext true 2\ntap ButtonNext\n"
                           "until active ButtonNext true 2\ntap ButtonNext\nuntil active ButtonNext true 2\ntap ButtonNext\n"
                           "until scene scene_2 1\nuntil active ButtonNext true 2\ntap ButtonNext\nframes 2\n"
                           "expect active Canvas/Panel/Choiceser/Answer0 true\n"
                           "screenshot \"" << answers.string() << "\"\n";
  const auto run = apptest::RunStorygame(
      "run --headless --content " + apptest::Quote(std::string(SG_SOURCE_DIR) + "/tests/playback/fixtures/stage") +
          " --prefs " + apptest::Quote((scratch.path() / "prefs.db").string()) + " --script " +
          apptest::Quote(script.string()),
      scratch.path());
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

  SDL_Surface* line = Load(dialogue);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->w, 540);
  EXPECT_EQ(line->h, 960);
  // The bubble covers the background, and the typed line puts ink on the bubble.
  EXPECT_EQ(CountNear(line, kBubbleBox, kBackground, 2), 0);
  EXPECT_GT(CountNear(line, kBubbleBox, kBubble, 2), Area(kBubbleBox) / 2);
  EXPECT_GT(CountNear(line, kBubbleBox, kInk, 40), 100);
  SDL_FreeSurface(line);

  SDL_Surface* panel = Load(answers);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(CountNear(panel, kFirstAnswer, kBackground, 2), 0);
  EXPECT_GT(CountNear(panel, kFirstAnswer, kAnswer, 2), Area(kFirstAnswer) / 2);
  EXPECT_GT(CountNear(panel, kFirstAnswer, kAnswerInk, 40), 50);
  SDL_FreeSurface(panel);
}

// Pixels that differ between two pictures of the same size by more than `tolerance` on a channel.
int CountChanged(SDL_Surface* a, SDL_Surface* b, int tolerance) {
  SDL_Surface* ra = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGB24, 0);
  SDL_Surface* rb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGB24, 0);
  int count = 0;
  for (int y = 0; y < ra->h; ++y)
    for (int x = 0; x < ra->w; ++x) {
      const auto* p = static_cast<const Uint8*>(ra->pixels) + y * ra->pitch + x * 3;
      const auto* q = static_cast<const Uint8*>(rb->pixels) + y * rb->pitch + x * 3;
      if (std::abs(p[0] - q[0]) > tolerance || std::abs(p[1] - q[1]) > tolerance || std::abs(p[2] - q[2]) > tolerance)
        ++count;
    }
  SDL_FreeSurface(ra);
  SDL_FreeSurface(rb);
  return count;
}

// The bundled stage: the typed line and the opened answers each put many
// pixels over what the stage showed before them.
TEST_F(Screenshots, TheBundledStageShowsTheLineAndTheAnswers) {
  const fs::path empty = scratch.path() / "empty.png";
  const fs::path dialogue = scratch.path() / "dialogue.png";
  const fs::path answers = scratch.path() / "answers.png";
  const fs::path script = scratch.path() / "shots.script";
  std::ofstream out(script);
  out << "screenshot \"" << empty.string() << "\"\n"
      << "until active ButtonNext true 5\nscreenshot \"" << dialogue.string() << "\"\n";
  for (int line = 0; line < 8; ++line) out << "tap ButtonNext\nuntil active ButtonNext true 5\n";
  out << "tap ButtonNext\nuntil active Choiceser/BtnAnswer3/Thumb true 2\nwait 1\n"
      << "screenshot \"" << answers.string() << "\"\n";
  out.close();
  const auto run = apptest::RunStorygame("run --headless --scene scene_1 --prefs " +
                                             apptest::Quote((scratch.path() / "prefs.db").string()) + " --script " +
                                             apptest::Quote(script.string()),
                                         scratch.path());
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  SDL_Surface* before = Load(empty);
  SDL_Surface* line = Load(dialogue);
  SDL_Surface* panel = Load(answers);
  ASSERT_TRUE(before && line && panel);
  const int screen = before->w * before->h;
  EXPECT_GT(CountChanged(before, line, 16), screen / 20);
  EXPECT_GT(CountChanged(line, panel, 16), screen / 10);
  SDL_FreeSurface(before);
  SDL_FreeSurface(line);
  SDL_FreeSurface(panel);
}

}  // namespace
