/*
 * Checks how SDL events become the engine's own input events, with positions turned from window
 * pixels into 540x960 reference pixels. The fixture holds one letterbox for a 1080x960 window and
 * one translator that lives for the whole test, so a finger slot taken by one event is still held
 * when the next one arrives. Small builders make the SDL events, Translate feeds them through and
 * Pointer unpacks the result. An empty optional means the event is not for the game.
 */
#include "engine/sdl/InputTranslator.h"
#include "engine/sdl/Letterbox.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

// The smaller of the two size ratios wins and the spare room is halved. A 1080x960 window gives
// min(2, 1) = 1 and side bars of (1080 - 540) / 2 = 270; a 270x960 window gives min(0.5, 1) = 0.5,
// a picture 480 high and bars of 240.
TEST(LetterboxTest, FitsTheFrameWithBarsOnTheSpareSides) {
  const Letterbox wide = Letterbox::Fit(1080, 960, 540, 960);  // bars left and right
  EXPECT_FLOAT_EQ(wide.scale, 1);
  EXPECT_FLOAT_EQ(wide.x, 270);
  EXPECT_FLOAT_EQ(wide.y, 0);
  const Letterbox tall = Letterbox::Fit(270, 960, 540, 960);  // bars above and below
  EXPECT_FLOAT_EQ(tall.scale, 0.5f);
  EXPECT_FLOAT_EQ(tall.x, 0);
  EXPECT_FLOAT_EQ(tall.y, 240);
  // Going back takes off the bar, then divides by the scale: (135 - 0) / 0.5 = 270 and (720 - 240)
  // / 0.5 = 960.
  EXPECT_FLOAT_EQ(tall.ToReferenceX(135), 270);
  EXPECT_FLOAT_EQ(tall.ToReferenceY(240 + 480), 960);
  // A scale of 0 could not be undone when mapping a point back, so an empty window has to report
  // 1.
  const Letterbox none = Letterbox::Fit(0, 0, 540, 960);  // minimised window
  EXPECT_FLOAT_EQ(none.scale, 1);
}

class InputTranslatorTest : public ::testing::Test {
 protected:
  std::optional<InputEvent> Translate(const SDL_Event& e) { return translator.Translate(e, box, 1080, 960); }

  static SDL_Event Event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  }
  static SDL_Event Key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e = Event(type);
    e.key.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
  }
  // SDL_Event is a union and the motion and button layouts differ, so only the member that belongs
  // to the type may be filled in.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e = Event(type);
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
      e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
    }
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e = Event(type);
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // A wrong kind is recorded as a failure, yet a default event comes back, so the test runs on
  // instead of throwing from std::get.
  static PointerEvent Pointer(const std::optional<InputEvent>& e) {
    EXPECT_TRUE(e && std::holds_alternative<PointerEvent>(*e));
    return e && std::holds_alternative<PointerEvent>(*e) ? std::get<PointerEvent>(*e) : PointerEvent{};
  }

  Letterbox box = Letterbox::Fit(1080, 960, 540, 960);
  InputTranslator translator;
};

TEST_F(InputTranslatorTest, KeysMapEscapeAndBackToTheBackKey) {
  for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    auto e = Translate(Key(SDL_KEYDOWN, code));
    ASSERT_TRUE(e && std::holds_alternative<KeyEvent>(*e));
    EXPECT_EQ(std::get<KeyEvent>(*e).code, 27);
    EXPECT_EQ(std::get<KeyEvent>(*e).name, "Escape");
    EXPECT_TRUE(std::get<KeyEvent>(*e).down);
  }
  auto space = Translate(Key(SDL_KEYUP, SDLK_SPACE));
  ASSERT_TRUE(space && std::holds_alternative<KeyEvent>(*space));
  EXPECT_EQ(std::get<KeyEvent>(*space).name, "Space");
  EXPECT_FALSE(std::get<KeyEvent>(*space).down);
  EXPECT_EQ(std::get<KeyEvent>(*Translate(Key(SDL_KEYDOWN, SDLK_a))).name, "A");
  EXPECT_FALSE(Translate(Key(SDL_KEYDOWN, SDLK_a, 1)));  // auto-repeat
}

TEST_F(InputTranslatorTest, WindowAndAppEvents) {
  EXPECT_TRUE(std::holds_alternative<QuitEvent>(*Translate(Event(SDL_QUIT))));
  SDL_Event close = Event(SDL_WINDOWEVENT);
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_TRUE(std::holds_alternative<QuitEvent>(*Translate(close)));
  close.window.event = SDL_WINDOWEVENT_MOVED;
  EXPECT_FALSE(Translate(close));
  EXPECT_TRUE(std::get<AppPauseEvent>(*Translate(Event(SDL_APP_WILLENTERBACKGROUND))).paused);
  EXPECT_FALSE(std::get<AppPauseEvent>(*Translate(Event(SDL_APP_DIDENTERFOREGROUND))).paused);
}

TEST_F(InputTranslatorTest, MouseComesOutInReferencePixels) {
  PointerEvent down = Pointer(Translate(Mouse(SDL_MOUSEBUTTONDOWN, 270 + 100, 50)));
  EXPECT_EQ(down.kind, PointerEvent::Kind::Down);
  EXPECT_FLOAT_EQ(down.x, 100);
  EXPECT_FLOAT_EQ(down.y, 50);
  EXPECT_EQ(down.button, 0);
  // SDL counts buttons from 1 with right as 3, the engine has left as 0 and right as 2. The point
  // (0, 0) lies in the left bar and is still delivered.
  EXPECT_EQ(Pointer(Translate(Mouse(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_RIGHT))).button, 2);
  PointerEvent move = Pointer(Translate(Mouse(SDL_MOUSEMOTION, 270, 960)));
  EXPECT_EQ(move.kind, PointerEvent::Kind::Move);
  EXPECT_FLOAT_EQ(move.x, 0);
  EXPECT_FLOAT_EQ(move.y, 960);
  // SDL's mouse copies of touches would double every tap.
  EXPECT_FALSE(Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(Translate(Mouse(SDL_MOUSEMOTION, 1, 1, 0, SDL_TOUCH_MOUSEID)));
}

TEST_F(InputTranslatorTest, FingersGetSmallReusedIndices) {
  // Finger positions are fractions of the window: 0.5 * 1080 - 270 = 270 and 0.5 * 960 = 480.
  PointerEvent a = Pointer(Translate(Finger(SDL_FINGERDOWN, 9000, 0.5f, 0.5f)));
  EXPECT_EQ(a.button, 0);
  EXPECT_FLOAT_EQ(a.x, 270);
  EXPECT_FLOAT_EQ(a.y, 480);
  EXPECT_EQ(Pointer(Translate(Finger(SDL_FINGERDOWN, 77, 0.25f, 0))).button, 1);
  PointerEvent up = Pointer(Translate(Finger(SDL_FINGERUP, 9000, 0.5f, 0.5f)));
  EXPECT_EQ(up.kind, PointerEvent::Kind::Up);
  EXPECT_EQ(up.button, 0);
  EXPECT_EQ(Pointer(Translate(Finger(SDL_FINGERDOWN, 5, 0, 0))).button, 0);  // freed slot reused
  // Finger 77 keeps index 1 although index 0 was freed and taken again meanwhile; 0.25 * 1080 is
  // 270, the picture's left edge, hence x = 0.
  PointerEvent move = Pointer(Translate(Finger(SDL_FINGERMOTION, 77, 0.25f, 1)));
  EXPECT_EQ(move.kind, PointerEvent::Kind::Move);
  EXPECT_EQ(move.button, 1);
  EXPECT_FLOAT_EQ(move.x, 0);
  EXPECT_FLOAT_EQ(move.y, 960);
}

}  // namespace
}  // namespace engine::sdl
