#pragma once
// The speech bubble of a story scene: types the current line one character
// every 0.03 s, completes it on a tap of "ButtonEOL", goes on to the next
// line on a tap of "ButtonNext", and hangs under the actor who speaks.
//
// Button states: idle (both hidden) -> typing (EOL shown) -> complete (Next
// shown) -> idle on Next. The typewriter always runs under the name
// "ShowText", so stopping it by that name ends any run of it.

#include <optional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

struct Line;
class ActorManager;
class MenuManager;
class StoryManager;

class TextBox : public engine::ComponentOf<TextBox> {
 public:
  static constexpr float kTypingStep = 0.03F;
  static constexpr const char* kRoutine = "ShowText";

  void Awake() override;
  void Start() override;

  // The line typed when the bubble's opening ends; nullptr for none.
  void SetLine(const Line* line);
  bool HasLine() const { return line_.has_value(); }
  void ShowLine(const Line* line) { SetLine(line); }

  void SetPosition(engine::SceneObject* actor);
  void AnimScaleFinish();
  void SetText(const std::string& text);
  void EndOfLine();
  void Next();
  void CheckCloud(const std::string& strAnimActor);
  std::string FormatLine(const std::string& text) const;

  engine::Button* NextButton() const { return btnNext_; }
  engine::Button* EndOfLineButton() const { return btnEndOfLine_; }
  engine::Text* TextLine() const { return textLine_; }
  void SetButtonShown(engine::Button* button, bool shown);
  // Hides Next and keeps it hidden when typing ends, until another line is set:
  // the story's closing line leaves the player nowhere to go.
  void HoldNext();

 private:
  engine::Routine ShowText(std::string formatted);
  void ShowTextStarted();
  void ShowTextEnded();
  void BindButton(engine::Button* button, const char* method, void (TextBox::*handler)());

  StoryManager* storyManager_ = nullptr;
  ActorManager* actorManager_ = nullptr;
  MenuManager* menuManager_ = nullptr;
  engine::Text* textLine_ = nullptr;
  engine::Button* btnEndOfLine_ = nullptr;
  engine::Button* btnNext_ = nullptr;
  // Only the text of the line is kept: the record itself belongs to the book.
  std::optional<std::string> line_;
  bool nextHeld_ = false;
};

}  // namespace game
