/*
 * Opens the presenter at twice the reference width, draws a frame, saves it and feeds mouse and
 * window events through SDL's own queue. The saved picture has the reference size and no bars,
 * while pointer positions arrive in window pixels and have the left bar taken off. Events pass
 * through PollEvents, which translates what is queued and merges repeated requests to quit.
 */
#include "engine/log/Log.h"
#include "engine/sdl/WindowPresenter.h"
#include "SdlTestSupport.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

// The tests run with the dummy video driver: no window is seen, but the
// whole window path (target texture, letterbox, read-back, events) runs.

TEST(WindowPresenterTest, DisplayCheckRefusesTheDummyDriver) {
  // The driver does run, but nobody could see its window, so the check must say no and name the
  // driver in its reason.
  const DisplayCheck check = WindowPresenter::DisplayAvailable();
  EXPECT_FALSE(check.available);
  EXPECT_NE(check.reason.find("dummy"), std::string::npos) << check.reason;
}

TEST(WindowPresenterTest, DrawsLetterboxedAndTranslatesPointers) {
  testing::ScratchDir scratch;
  Log log;
  std::string error;
  WindowOptions options;
  options.windowWidth = 1080;
  options.windowHeight = 960;
  auto window = WindowPresenter::Open(options, &log, &error);
  ASSERT_NE(window, nullptr) << error;
  EXPECT_FALSE(window->RendererName().empty());

  render::DrawList frame;
  frame.clear = {0, 0, 80, 255};
  frame.commands.push_back(render::DrawRect{{0, 0, 10, 10}, {255, 0, 0, 255}});
  window->Draw(frame);

  const auto file = scratch.path() / "window.png";
  ASSERT_TRUE(window->SavePng(file));
  SDL_Surface* shot = IMG_Load(file.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 540);  // reference size, not window size
  EXPECT_EQ(shot->h, 960);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* p = static_cast<const Uint8*>(rgba->pixels);
  EXPECT_EQ((render::Color{p[0], p[1], p[2], p[3]}), (render::Color{255, 0, 0, 255}));
  // A pixel outside the 10x10 rect, so it shows the clear colour.
  const auto* q = p + 100 * rgba->pitch + 100 * 4;
  EXPECT_EQ((render::Color{q[0], q[1], q[2], q[3]}), (render::Color{0, 0, 80, 255}));
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);

  window->PollEvents();  // drop whatever the window's creation queued
  // Scale is 1 and the left bar is (1080 - 540) / 2 = 270 wide, so window x 370 becomes 100.
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 270 + 100;
  click.button.y = 50;
  SDL_PushEvent(&click);
  // SDL itself can send both a close and a quit when the last window is closed, so the pair must
  // count as one request. Three events go in and two come out, in the order they were pushed.
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  const std::vector<InputEvent> events = window->PollEvents();
  ASSERT_EQ(events.size(), 2u);
  ASSERT_TRUE(std::holds_alternative<PointerEvent>(events[0]));
  EXPECT_FLOAT_EQ(std::get<PointerEvent>(events[0]).x, 100);
  EXPECT_FLOAT_EQ(std::get<PointerEvent>(events[0]).y, 50);
  EXPECT_TRUE(std::holds_alternative<QuitEvent>(events[1]));  // one quit for close + quit
}

}  // namespace
}  // namespace engine::sdl
