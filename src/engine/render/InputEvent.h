#pragma once
// Input as the engine sees it, whatever produced it (a window, a script).

#include <string>
#include <variant>

namespace engine {

struct KeyEvent {
  int code = 0;          // 27 is the back key (Escape on desktop)
  std::string name;      // "Escape", "Space", "A", ...
  bool down = true;
};

struct PointerEvent {
  enum class Kind { Down, Up, Move } kind = Kind::Down;
  float x = 0, y = 0;    // reference-resolution pixels
  int button = 0;        // 0 = primary; touches use their finger index
};

// Text the player typed (UTF-8), already composed by the platform's input method.
struct TextInputEvent {
  std::string text;
};

struct QuitEvent {};
struct AppPauseEvent { bool paused = true; };

using InputEvent = std::variant<KeyEvent, PointerEvent, TextInputEvent, QuitEvent, AppPauseEvent>;

}  // namespace engine
