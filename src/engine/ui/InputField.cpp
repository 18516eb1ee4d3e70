/*
 * Edits one line of text while focused and reports it when the edit ends. Typed text and SetText
 * both go through Append, which filters and cuts; Show then copies the result to the label and
 * toggles the placeholder.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Text.h"
#include "platform/text/Utf8.h"

namespace engine {

namespace {
constexpr int kBackspace = 8;
constexpr int kReturn = 13;
}  // namespace

void InputField::Describe(FieldVisitor& f) {
  Selectable::Describe(f);
  f.Object("textComponent", textComponent);
  f.Object("placeholder", placeholder);
  f.Field("characterLimit", characterLimit);
  f.TextOrBody("text", text_);
  f.Calls("OnEndEdit", persistent_);
}

void InputField::SetText(std::string_view text) {
  text_.clear();
  Append(text);
  Show();
}

// Other fields just lose the focus flag; their end-edit listeners don't run.
void InputField::Focus() {
  if (!IsInteractable()) return;
  for (InputField* other : Tree().FindAll<InputField>())
    if (other != this) other->focused_ = false;
  focused_ = true;
}

// Focus is dropped before the listeners run, so one of them can focus this field again and have it
// last.
void InputField::EndEdit() {
  focused_ = false;
  SceneTree& tree = Tree();
  const ComponentId self = Id();
  if (!InvokePersistentCalls(tree, persistent_, *this)) return;
  const auto runtime = runtime_;
  // One copy serves all run-time listeners: each gets the same text even if an earlier one calls
  // SetText.
  const std::string text = text_;
  for (const auto& listener : runtime) {
    listener(text);
    if (!tree.FindComponentById(self)) return;
  }
}

// The limit counts code points, including those already there: with limit 5, "Anna" plus "bel"
// gives "Annab". Dropped characters use up none of it.
void InputField::Append(std::string_view typed) {
  std::size_t count = platform::DecodeUtf8(text_).size();
  for (char32_t cp : platform::DecodeUtf8(typed)) {
    if (cp < 0x20 || cp == 0x7f) continue;  // a line break or a control byte is no part of a name
    if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
    platform::AppendUtf8(cp, text_);
    ++count;
  }
}

void InputField::Update() {
  if (!focused_) return;
  const Input& in = Tree().GetInput();
  bool changed = false;
  if (!in.TypedText().empty()) {
    Append(in.TypedText());
    changed = true;
  }
  // Typing comes before Backspace and Return, so "ab" with both keys in one frame ends the edit
  // with "a". Removal works on code points so that a multi-byte character is never split.
  if (in.GetKeyDown(kBackspace) && !text_.empty()) {
    std::u32string points = platform::DecodeUtf8(text_);
    points.pop_back();
    text_.clear();
    for (char32_t cp : points) platform::AppendUtf8(cp, text_);
    changed = true;
  }
  if (changed) Show();
  if (in.GetKeyDown(kReturn)) EndEdit();
}

void InputField::Show() {
  if (SceneObject* shown = textComponent ? Tree().FindById(textComponent) : nullptr)
    if (auto* label = shown->GetComponent<Text>()) label->text = text_;
  if (SceneObject* hint = placeholder ? Tree().FindById(placeholder) : nullptr) hint->SetActive(text_.empty());
}

}  // namespace engine
