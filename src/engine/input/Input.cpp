/*
 * Folds input events into the state that game code polls. BeginFrame has to run before the frame's
 * Apply calls: it wipes the changes and event lists of the last frame, while held keys, held
 * buttons and live touches carry over. A key pressed and released within one frame reports both
 * down and up, though it is no longer held.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace engine {

namespace {

const std::map<std::string, int, std::less<>>& NamedKeys() {
  static const std::map<std::string, int, std::less<>> keys = {
      {"Escape", kKeyBack}, {"Back", kKeyBack}, {"Return", 13}, {"Enter", 13}, {"Space", 32},
      {"Tab", 9},          {"Backspace", 8},   {"Delete", 127}, {"Up", 273},   {"Down", 274},
      {"Right", 275},      {"Left", 276},      {"F1", 282},     {"F2", 283},   {"F3", 284},
      {"F4", 285},         {"F5", 286},        {"F6", 287},     {"F7", 288},   {"F8", 289},
      {"F9", 290},         {"F10", 291},       {"F11", 292},    {"F12", 293},
  };
  return keys;
}

}  // namespace

int KeyCodeFromName(std::string_view name) {
  const auto& keys = NamedKeys();
  if (auto it = keys.find(name); it != keys.end()) return it->second;
  if (name.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(name[0]);
    // "A" and "a" both give 97.
    if (std::isalnum(c)) return std::tolower(c);  // letters and digits by their lower-case character
  }
  return -1;
}

std::string KeyNameFromCode(int code) {
  // The aliases sort before "Escape" and "Return" in the map and would be found first; skipping
  // them makes 27 give "Escape" and 13 give "Return".
  for (const auto& [name, value] : NamedKeys())
    if (value == code && name != "Back" && name != "Enter") return name;
  // The range check comes first because isalnum is undefined for most values outside unsigned
  // char. Code 97 gives "A"; an unnamed code such as 300 gives "Key300", which KeyCodeFromName
  // does not read back.
  if (code >= 0 && code < 128 && std::isalnum(code)) return std::string(1, static_cast<char>(std::toupper(code)));
  return "Key" + std::to_string(code);
}

void Input::BeginFrame() {
  down_.clear();
  up_.clear();
  buttonsDown_.clear();
  buttonsUp_.clear();
  pointerEvents_.clear();
  typed_.clear();
  // An ended touch stays visible for the rest of its frame and is dropped only here.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
  for (Touch& t : touches_) t.phase = Touch::Phase::Stationary;
}

void Input::Apply(const InputEvent& event) {
  if (const auto* typed = std::get_if<TextInputEvent>(&event)) {
    typed_ += typed->text;
    return;
  }
  if (const auto* key = std::get_if<KeyEvent>(&event)) {
    int code = key->code;
    // Code 0 with a name asks for a lookup; an unknown name becomes -1 and is ignored below.
    if (code == 0 && !key->name.empty()) code = KeyCodeFromName(key->name);
    if (code < 0) return;
    if (key->down) {
      // Insertion succeeds only for a key not yet held, so auto-repeat does not count as a new
      // press. Likewise, a release without a recorded press is ignored.
      if (held_.insert(code).second) down_.insert(code);
    } else if (held_.erase(code) > 0) {
      up_.insert(code);
    }
    return;
  }
  if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
    pointer_ = {pointer->x, pointer->y};
    pointerEvents_.push_back(*pointer);
    // The button number doubles as the finger id.
    auto touch = std::find_if(touches_.begin(), touches_.end(),
                              [&](const Touch& t) { return t.fingerId == pointer->button; });
    switch (pointer->kind) {
      case PointerEvent::Kind::Down:
        if (buttonsHeld_.insert(pointer->button).second) buttonsDown_.insert(pointer->button);
        if (touch == touches_.end()) touches_.push_back({pointer->button, pointer_, Touch::Phase::Began});
        break;
      case PointerEvent::Kind::Up:
        if (buttonsHeld_.erase(pointer->button) > 0) buttonsUp_.insert(pointer->button);
        if (touch != touches_.end()) {
          touch->position = pointer_;
          touch->phase = Touch::Phase::Ended;
        }
        break;
      case PointerEvent::Kind::Move:
        if (touch != touches_.end()) {
          touch->position = pointer_;
          // A touch that began this frame keeps Began even if it moves, so polling once per frame
          // does not miss its start.
          if (touch->phase != Touch::Phase::Began) touch->phase = Touch::Phase::Moved;
        }
        break;
    }
  }
}

Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) return Touch{0, {}, Touch::Phase::Began};
  return touches_[static_cast<std::size_t>(index)];
}

}  // namespace engine
