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
  CollaboratorSearch search(*this, "TextBox");
  auto* menuManager = search.On<MenuManager>("Canvas", "MenuManager");
  auto* storyManager = search.On<StoryManager>("Aplikacija", "StoryManager");
  auto* actorManager = search.On<ActorManager>("Aplikacija", "ActorManager");
  engine::SceneObject* text = search.Object("Text", &Object());
  auto* textLine = text ? search.Require(text->GetComponent<engine::Text>(), "Text component on \"Text\"") : nullptr;
  // The buttons are the bubble's siblings where the layout puts it; it moves away later.
  engine::SceneObject* parent = Object().Parent();
  engine::SceneObject* eol = parent ? search.Object("ButtonEOL", parent) : search.Object("ButtonEOL");
  engine::SceneObject* next = parent ? search.Object("ButtonNext", parent) : search.Object("ButtonNext");
  auto* btnEndOfLine = eol ? search.Require(eol->GetComponent<engine::Button>(), "Button on \"ButtonEOL\"") : nullptr;
  auto* btnNext = next ? search.Require(next->GetComponent<engine::Button>(), "Button on \"ButtonNext\"") : nullptr;
  if (!search.Complete()) return;
  links_.Set({*storyManager, *actorManager, *menuManager, *textLine, *btnEndOfLine, *btnNext});

  storyManager->SetTextBox(*this);
  BindButton(*btnEndOfLine, "EndOfLine", &TextBox::EndOfLine);
  BindButton(*btnNext, "Next", &TextBox::Next);
  textLine->alignment =
      LanguageManager::IsRightToLeft() ? engine::render::TextAlign::UpperRight : engine::render::TextAlign::UpperLeft;
}

// A layout may already bind the button to this bubble; then a second binding would run the step twice.
void TextBox::BindButton(engine::Button& button, const char* method, void (TextBox::*handler)()) {
  for (const engine::PersistentCall& call : button.Persistent())
    if (call.method == method) return;
  const engine::ComponentId id = Id();
  engine::SceneTree& tree = Tree();
  button.AddListener([&tree, id, handler] {
    if (auto* self = tree.FindComponent<TextBox>(id)) (self->*handler)();
  });
}

void TextBox::Start() {
  if (!links_) return;
  SetButtonShown(links_->btnEndOfLine, false);
  SetButtonShown(links_->btnNext, false);
}

void TextBox::SetButtonShown(engine::Button& button, bool shown) { button.Object().SetActive(shown); }

void TextBox::ShowNextButton(bool shown) {
  if (links_) SetButtonShown(links_->btnNext, shown);
}

void TextBox::HoldNext() {
  nextHeld_ = true;
  ShowNextButton(false);
}

void TextBox::SetLine(const Line* line) {
  nextHeld_ = false;
  if (line) {
    line_ = line->textLine;
    speaker_ = line->actor;
  } else {
    line_.reset();
    speaker_.clear();
  }
}

std::string TextBox::FormatLine(const std::string& text) const {
  return bubble::FormatLine(text, GlobalVariables::strMyName, LanguageManager::chosenLanguage);
}

void TextBox::SetPosition(engine::SceneObject* actor) {
  if (!links_ || !actor) return;
  engine::SceneObject* anchor = actor->Get("HolderTexBox/PositionTexBox");
  if (!anchor) return;
  Object().SetParent(anchor, true);
  Object().SetAsLastSibling();
  Object().Rect().anchoredPosition = {0, 0};
  const bool opening = links_->menuManager.PlayOpenSingleAnimaton(Object().GetComponent<engine::Animator>());
  // An opening animation ends with AnimScaleFinish; without one typing starts now.
  if (!opening) AnimScaleFinish();
}

void TextBox::AnimScaleFinish() {
  if (!links_ || !line_) return;
  StopRoutine(kRoutine);
  StartRoutine(kRoutine, ShowText(FormatLine(*line_)));
}

void TextBox::SetText(const std::string& text) {
  if (!links_) return;
  StopRoutine(kRoutine);
  links_->textLine.text = FormatLine(text);
  links_->textLine.fitText.clear();
}

void TextBox::EndOfLine() {
  if (!links_) return;
  StopRoutine(kRoutine);
  links_->textLine.text = FormatLine(line_ ? *line_ : std::string());
  links_->textLine.fitText.clear();
  SetButtonShown(links_->btnEndOfLine, false);
  SetButtonShown(links_->btnNext, !nextHeld_);
}

void TextBox::Next() {
  if (!links_) return;
  links_->textLine.text.clear();
  links_->textLine.fitText.clear();
  SoundManager::StopAllEffect();
  SetButtonShown(links_->btnNext, false);
  links_->storyManager.Next();
}

void TextBox::CheckCloud(const std::string& strAnimActor) {
  const bool decorated = strAnimActor != "SelfCloud";
  for (const char* child : {"Shadow", "SideR", "Paper"})
    if (engine::SceneObject* o = Object().Get(child)) o->SetActive(decorated);
}

void TextBox::ShowTextStarted() {
  SetButtonShown(links_->btnEndOfLine, true);
  SetButtonShown(links_->btnNext, false);
  links_->actorManager.AnimationNaratorSet(true);
  links_->textLine.text.clear();
}

void TextBox::ShowTextEnded() {
  SetButtonShown(links_->btnEndOfLine, false);
  SetButtonShown(links_->btnNext, !nextHeld_);
  links_->actorManager.AnimationNaratorSet(false);
}

// Started only by AnimScaleFinish, which checks that the bubble has its collaborators.
engine::Routine TextBox::ShowText(std::string formatted) {
  ShowTextStarted();
  // The text outlives every wait: the routine is dropped with the bubble's object.
  engine::Text& textLine = links_->textLine;
  // A bubble that shrinks its text to fit sizes it by the whole line, so the letters keep their size as it types.
  textLine.fitText = formatted;
  if (!LanguageManager::IsRightToLeft()) {
    const auto at = Boundaries(formatted);
    for (std::size_t k = 1; k < at.size(); ++k) {
      textLine.text.assign(formatted, 0, at[k]);
      co_await engine::WaitSeconds{kTypingStep};
    }
  } else {
    // Shaped rows read from the right, so each row grows from its right end.
    std::string finished;
    for (const std::string& row : bubble::SplitRows(formatted)) {
      const auto at = Boundaries(row);
      const std::size_t count = at.size() - 1;
      for (std::size_t k = 1; k <= count; ++k) {
        textLine.text = finished;
        textLine.text.append(row, at[count - k], std::string::npos);
        co_await engine::WaitSeconds{kTypingStep};
      }
      finished = textLine.text + "\n";
      textLine.text = finished;
      co_await engine::WaitSeconds{kTypingStep};
    }
  }
  textLine.fitText.clear();
  ShowTextEnded();
}

}  // namespace game
