#include "engine/sdl/InputTranslator.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

std::optional<InputEvent> Key(const SDL_KeyboardEvent& key) {
  if (key.repeat) return std::nullopt;  // a held key is one press to the game
  const bool down = key.type == SDL_KEYDOWN;
  const SDL_Keycode code = key.keysym.sym;
  if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) return KeyEvent{InputTranslator::kBackKey, "Escape", down};
  const char* name = SDL_GetKeyName(code);
  return KeyEvent{static_cast<int>(code), name ? name : "", down};
}

PointerEvent Pointer(PointerEvent::Kind kind, float windowX, float windowY, const Letterbox& box, int button) {
  return PointerEvent{kind, box.ToReferenceX(windowX), box.ToReferenceY(windowY), button};
}

int MouseButton(Uint8 button) {
  // SDL counts from 1 (left); the engine's primary button is 0.
  return button > 0 ? button - 1 : 0;
}

}  // namespace

int InputTranslator::FingerIndex(SDL_FingerID finger, bool up) {
  auto slot = std::find(fingers_.begin(), fingers_.end(), finger);
  if (slot == fingers_.end()) {
    // A finger seen first in motion (it went down before we started) gets a
    // slot too, so its lift is still reported.
    slot = std::find(fingers_.begin(), fingers_.end(), std::nullopt);
    if (slot == fingers_.end()) slot = fingers_.insert(fingers_.end(), std::nullopt);
    *slot = finger;
  }
  const int index = static_cast<int>(slot - fingers_.begin());
  if (up) *slot = std::nullopt;
  return index;
}

std::optional<InputEvent> InputTranslator::Translate(const SDL_Event& event, const Letterbox& box, int windowWidth,
                                                     int windowHeight) {
  using Kind = PointerEvent::Kind;
  switch (event.type) {
    case SDL_QUIT:
      return QuitEvent{};
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) return QuitEvent{};
      return std::nullopt;
    case SDL_APP_WILLENTERBACKGROUND:
      return AppPauseEvent{true};
    case SDL_APP_DIDENTERFOREGROUND:
      return AppPauseEvent{false};
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return Key(event.key);
    case SDL_TEXTINPUT:
      return TextInputEvent{event.text.text};

    // Touches also arrive as mouse events made up by SDL; the finger events
    // carry them already, so the copies are dropped.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return Pointer(event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, static_cast<float>(event.button.x),
                     static_cast<float>(event.button.y), box, MouseButton(event.button.button));
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return Pointer(Kind::Move, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), box, 0);

    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const bool down = event.type == SDL_FINGERDOWN, up = event.type == SDL_FINGERUP;
      const Kind kind = down ? Kind::Down : up ? Kind::Up : Kind::Move;
      const int finger = FingerIndex(event.tfinger.fingerId, up);
      return Pointer(kind, event.tfinger.x * static_cast<float>(windowWidth),
                     event.tfinger.y * static_cast<float>(windowHeight), box, finger);
    }
    default:
      return std::nullopt;
  }
}

}  // namespace engine::sdl
