#pragma once
// A one-line text entry. A tap focuses it (and takes the focus from any
// other field); while focused it takes the text typed in each frame (the
// window's text input, or a script's `type` line), Backspace removes the
// last character and Return ends the edit, which runs the OnEndEdit
// listeners. Its text is shown in the Text of `textComponent`; the
// `placeholder` object shows while the text is empty.
//
// Typed text is taken as UTF-8; ill-formed bytes become U+FFFD, control
// characters are dropped, and the text stops at characterLimit code points
// (0: no limit).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/PersistentCall.h"
#include "engine/ui/Selectable.h"

namespace engine {

class InputField : public ComponentOf<InputField, Selectable> {
 public:
  ObjectId textComponent = 0;
  ObjectId placeholder = 0;
  int characterLimit = 0;

  const std::string& GetText() const { return text_; }
  // Replaces the text (clean and cut as typed text is) and shows it.
  void SetText(std::string_view text);
  bool IsFocused() const { return focused_; }
  void Focus();
  // Ends the edit: unfocused, then the OnEndEdit listeners run.
  void EndEdit();
  void AddEndEditListener(std::function<void(const std::string&)> listener) {
    runtime_.push_back(std::move(listener));
  }

  void Describe(FieldVisitor& f) override;
  void Awake() override { Show(); }
  void OnPointerClick(const PointerData&) override { Focus(); }
  void Update() override;
  // Typing arrives as input, and frames with input are never skipped.
  int IdleFrames(float /*deltaTime*/, int limit) const override { return limit; }

 private:
  void Append(std::string_view typed);
  void Show();

  std::string text_;
  bool focused_ = false;
  std::vector<PersistentCall> persistent_;
  std::vector<std::function<void(const std::string&)>> runtime_;
};

}  // namespace engine
