// The window skips a frame only when it would show exactly what is on screen.
#include <gtest/gtest.h>

#include <functional>

#include "engine/sdl/SamePixels.h"

namespace {

using namespace engine::render;

// The frame each case starts from, built anew on every call so that one case's change cannot reach
// the next. The cases address commands by index, and std::get throws on the wrong kind, so the
// order here must match them.
DrawList Screen() {
  DrawList frame;
  frame.commands.push_back(DrawSprite{"bg.png", {}, {0, 0, 540, 960}, 0, {}});
  frame.commands.push_back(DrawSprite{"ui.png", {10, 20, 56, 56}, {448.2F, 874.0F, 56, 56}, 0, {}});
  frame.commands.push_back(DrawRect{{0, 0, 540, 960}, {20, 16, 28, 0}});
  frame.commands.push_back(DrawText{"Half past seven.", "", 24, {46, 42, 51, 255}, {40, 700, 448, 174}});
  return frame;
}

TEST(SamePixels, OnlyAFrameThatShowsNothingNewIsTheSame) {
  struct Case {
    const char* change;
    std::function<void(DrawList&)> apply;
    bool same;
  };
  // Sprite positions count by the pixel they round to: 448.2 and 448.4 both land on 448, while
  // 448.6 and 449.2 land on 449. A shift of 0.4 can therefore matter where one of 0.2 does not.
  // Colours have no such slack, and a command of another kind differs even at the same place.
  const Case cases[] = {
      {"nothing", [](DrawList&) {}, true},
      {"the arrow moves a fifth of a pixel", [](DrawList& f) { std::get<DrawSprite>(f.commands[1]).dest.x = 448.4F; }, true},
      {"the arrow moves to the next pixel", [](DrawList& f) { std::get<DrawSprite>(f.commands[1]).dest.x = 449.2F; }, false},
      {"the arrow crosses half a pixel", [](DrawList& f) { std::get<DrawSprite>(f.commands[1]).dest.x = 448.6F; }, false},
      {"the cover fades in a step", [](DrawList& f) { std::get<DrawRect>(f.commands[2]).color.a = 12; }, false},
      {"one more character is typed", [](DrawList& f) { std::get<DrawText>(f.commands[3]).text += "T"; }, false},
      {"a sprite is tinted", [](DrawList& f) { std::get<DrawSprite>(f.commands[0]).tint.g = 200; }, false},
      {"a picture comes on stage", [](DrawList& f) { f.commands.push_back(DrawRect{{1, 1, 2, 2}, {}}); }, false},
      {"the same place holds a rect instead", [](DrawList& f) { f.commands[1] = DrawRect{{448, 874, 56, 56}, {}}; }, false},
      {"the frame is cleared in another colour", [](DrawList& f) { f.clear.r = 9; }, false},
  };
  for (const Case& c : cases) {
    DrawList changed = Screen();
    c.apply(changed);
    EXPECT_EQ(engine::sdl::SamePixels(Screen(), changed), c.same) << c.change;
  }
}

}  // namespace
