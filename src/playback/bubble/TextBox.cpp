#include "playback/bubble/TextBox.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageManager.h"
#include "platform/text/Utf8.h"
#include "playback/bubble/TextFormat.h"
#include "playback/driver/StoryManager.h"
#include "playback/sound/SoundManager.h"
#include "playback/stage/ActorManager.h"
#include "progress/GlobalVariables.h"
#include "shell/MenuManager.h"
#include "story/StoryRecords.h"

namespace game {

namespace {

// Byte offsets of every code point boundary, so the typewriter can show k
// characters of a UTF-8 text without splitting one.
std::vector<std::size_t> Boundaries(const std::string& text) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U) at.push_back(i);
  at.push_back(text.size());
  return at;
}

}  // namespace

void TextBox::Awake() {
  engine::SceneTree& tree = Tree();
  if (engine::SceneObject* canvas = tree.Get("Canvas")) menuManager_ = canvas->GetComponent<MenuManager>();
  if (engine::SceneObject* aplikacija = tree.Get("Aplikacija")) {
    storyManager_ = aplikacija->GetComponent<StoryManager>();
    if (storyManager_) storyManager_->SetTextBox(this);
    actorManager_ = aplikacija->GetComponent<ActorManager>();
  }
  if (!menuManager_) tree.GetLog().Error("TextBox: no MenuManager on \"Canvas\"");
  if (!storyManager_) tree.GetLog().Error("TextBox: no StoryManager on \"Aplikacija\"");
  if (!actorManager_) tree.GetLog().Error("TextBox: no ActorManager on \"Aplikacija\"");

  if (engine::SceneObject* text = Object().Get("Text")) textLine_ = text->GetComponent<engine::Text>();
  if (engine::SceneObject* parent = Object().Parent()) {
    if (engine::SceneObject* eol = parent->Get("ButtonEOL")) btnEndOfLine_ = eol->GetComponent<engine::Button>();
    if (engine::SceneObject* next = parent->Get("ButtonNext")) btnNext_ = next->GetComponent<engine::Button>();
  }
  BindButton(btnEndOfLine_, "EndOfLine", &TextBox::EndOfLine);
  BindButton(btnNext_, "Next", &TextBox::Next);
  if (textLine_)
    textLine_->alignment =
        LanguageManager::IsRightToLeft() ? engine::render::TextAlign::UpperRight : engine::render::TextAlign::UpperLeft;
}

// A layout may already bind the button to this bubble; then a second binding would run the step twice.
void TextBox::BindButton(engine::Button* button, const char* method, void (TextBox::*handler)()) {
  if (!button) return;
  for (const engine::PersistentCall& call : button->Persistent())
    if (call.method == method) return;
  const engine::ComponentId id = Id();
  engine::SceneTree& tree = Tree();
  button->AddListener([&tree, id, handler] {
    if (auto* self = tree.FindComponent<TextBox>(id)) (self->*handler)();
  });
}

void TextBox::Start() {
  SetButtonShown(btnEndOfLine_, false);
  SetButtonShown(btnNext_, false);
}

void TextBox::SetButtonShown(engine::Button* button, bool shown) {
  if (button) button->Object().SetActive(shown);
}

void TextBox::HoldNext() {
  nextHeld_ = true;
  SetButtonShown(btnNext_, false);
}

void TextBox::SetLine(const Line* line) {
  nextHeld_ = false;
  if (line)
    line_ = line->textLine;
  else
    line_.reset();
}

std::string TextBox::FormatLine(const std::string& text) const {
  return bubble::FormatLine(text, GlobalVariables::strMyName, LanguageManager::chosenLanguage);
}

void TextBox::SetPosition(engine::SceneObject* actor) {
  if (!actor) return;
  engine::SceneObject* anchor = actor->Get("HolderTexBox/PositionTexBox");
  if (!anchor) return;
  Object().SetParent(anchor, true);
  Object().SetAsLastSibling();
  Object().Rect().anchoredPosition = {0, 0};
  const bool opening = menuManager_ && menuManager_->PlayOpenSingleAnimaton(Object().GetComponent<engine::Animator>());
  // An opening animation ends with AnimScaleFinish; without one typing starts now.
  if (!opening) AnimScaleFinish();
}

void TextBox::AnimScaleFinish() {
  if (!line_) return;
  StopRoutine(kRoutine);
  StartRoutine(kRoutine, ShowText(FormatLine(*line_)));
}

void TextBox::SetText(const std::string& text) {
  StopRoutine(kRoutine);
  if (textLine_) textLine_->text = FormatLine(text);
}

void TextBox::EndOfLine() {
  StopRoutine(kRoutine);
  if (textLine_) textLine_->text = FormatLine(line_ ? *line_ : std::string());
  SetButtonShown(btnEndOfLine_, false);
  SetButtonShown(btnNext_, !nextHeld_);
}

void TextBox::Next() {
  if (textLine_) textLine_->text.clear();
  SoundManager::StopAllEffect();
  SetButtonShown(btnNext_, false);
  if (storyManager_) storyManager_->Next();
}

void TextBox::CheckCloud(const std::string& strAnimActor) {
  const bool decorated = strAnimActor != "SelfCloud";
  for (const char* child : {"Shadow", "SideR", "Paper"})
    if (engine::SceneObject* o = Object().Get(child)) o->SetActive(decorated);
}

void TextBox::ShowTextStarted() {
  SetButtonShown(btnEndOfLine_, true);
  SetButtonShown(btnNext_, false);
  if (actorManager_) actorManager_->AnimationNaratorSet(true);
  if (textLine_) textLine_->text.clear();
}

void TextBox::ShowTextEnded() {
  SetButtonShown(btnEndOfLine_, false);
  SetButtonShown(btnNext_, !nextHeld_);
  if (actorManager_) actorManager_->AnimationNaratorSet(false);
}

engine::Routine TextBox::ShowText(std::string formatted) {
  ShowTextStarted();
  if (!textLine_) {
    ShowTextEnded();
    co_return;
  }
  // textLine_ outlives every wait: the routine is dropped with the bubble's object.
  if (!LanguageManager::IsRightToLeft()) {
    const auto at = Boundaries(formatted);
    for (std::size_t k = 1; k < at.size(); ++k) {
      textLine_->text.assign(formatted, 0, at[k]);
      co_await engine::WaitSeconds{kTypingStep};
    }
  } else {
    // Shaped rows read from the right, so each row grows from its right end.
    std::string finished;
    for (const std::string& row : bubble::SplitRows(formatted)) {
      const auto at = Boundaries(row);
      const std::size_t count = at.size() - 1;
      for (std::size_t k = 1; k <= count; ++k) {
        textLine_->text = finished;
        textLine_->text.append(row, at[count - k], std::string::npos);
        co_await engine::WaitSeconds{kTypingStep};
      }
      finished = textLine_->text + "\n";
      textLine_->text = finished;
      co_await engine::WaitSeconds{kTypingStep};
    }
  }
  ShowTextEnded();
}

}  // namespace game
