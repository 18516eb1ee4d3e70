// Moments of the bundled book drawn by the software renderer the run command
// uses: the Fourth of July choice of chapter 5 (three answers in the boys'
// colours), one minute to midnight in chapter 12 (the clock narrator), and Ana
// in the dress the player made in chapter 21, in Arabic. Each picture must
// show much more than the scene's first frame (the stage before anyone
// speaks); with SG_SCREENSHOT_DIR set they are kept there (the book's pictures
// of docs/screenshots are made so).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../app/CommandRunner.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
  const char* file;      // under the screenshot folder
  const char* scene;
  const char* language;
  int taps;              // lines tapped on before the picture
  const char* answers;   // the last answer button, when the picture is of the answers; else null
};

const Shot kShots[] = {
    {"chapter-5-fireworks-choice.png", "scene_40", "_usa", 8, "BtnAnswer2"},
    {"chapter-12-midnight.png", "scene_90a", "_usa", 0, nullptr},
    {"chapter-21-wedding-ar.png", "scene_150", "_ar", 5, nullptr},
};

int CountChanged(SDL_Surface* a, SDL_Surface* b) {
  SDL_Surface* ra = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGB24, 0);
  SDL_Surface* rb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGB24, 0);
  int count = 0;
  for (int y = 0; y < ra->h; ++y)
    for (int x = 0; x < ra->w; ++x) {
      const auto* p = static_cast<const Uint8*>(ra->pixels) + y * ra->pitch + x * 3;
      const auto* q = static_cast<const Uint8*>(rb->pixels) + y * rb->pitch + x * 3;
      count += std::abs(p[0] - q[0]) > 16 || std::abs(p[1] - q[1]) > 16 || std::abs(p[2] - q[2]) > 16;
    }
  SDL_FreeSurface(ra);
  SDL_FreeSurface(rb);
  return count;
}

class BookScreenshots : public ::testing::TestWithParam<Shot> {
 protected:
  void SetUp() override { ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG); }
  apptest::ScratchDir scratch;
};

TEST_P(BookScreenshots, ShowTheMoment) {
  const Shot& shot = GetParam();
  const char* keep = std::getenv("SG_SCREENSHOT_DIR");
  const fs::path folder = keep && *keep ? fs::path(keep) : scratch.path();
  const fs::path picture = folder / shot.file;
  const fs::path first = scratch.path() / "first.png";
  const std::string prefs = (scratch.path() / "prefs.db").string();
  for (const std::string& set : {"choosenLanguage " + std::string(shot.language) + " --text", std::string("myname Mia --text")})
    ASSERT_EQ(apptest::RunStorygame("prefs --prefs " + apptest::Quote(prefs) + " set " + set, scratch.path()).exitCode, 0);
  const fs::path script = scratch.path() / "shot.script";
  {
    std::ofstream out(script);
    out << "screenshot \"" << first.string() << "\"\n";
    for (int line = 0; line < shot.taps; ++line) out << "until active ButtonNext true 8\ntap ButtonNext\n";
    if (shot.answers)
      out << "until active ButtonNext true 8\ntap ButtonNext\nuntil active Choiceser/" << shot.answers
          << "/Thumb true 2\nwait 1\n";
    else
      out << "until active ButtonNext true 8\nwait 0.5\n";
    out << "screenshot \"" << picture.string() << "\"\n";
  }
  const auto run = apptest::RunStorygame("run --headless --scene " + std::string(shot.scene) + " --prefs " +
                                             apptest::Quote(prefs) + " --script " + apptest::Quote(script.string()),
                                         scratch.path());
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  SDL_Surface* before = IMG_Load(first.c_str());
  SDL_Surface* moment = IMG_Load(picture.c_str());
  ASSERT_TRUE(before && moment) << IMG_GetError();
  EXPECT_EQ(moment->w, 540);
  EXPECT_EQ(moment->h, 960);
  EXPECT_GT(CountChanged(before, moment), moment->w * moment->h / 10) << shot.file;
  SDL_FreeSurface(before);
  SDL_FreeSurface(moment);
}

INSTANTIATE_TEST_SUITE_P(Book, BookScreenshots, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.file).substr(0, std::string(info.param.file).find('.')))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
