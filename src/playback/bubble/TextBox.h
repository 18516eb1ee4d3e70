#pragma once
// The speech bubble of a story scene: types the current line one character
// every 0.03 s, completes it on a tap of "ButtonEOL", goes on to the next
// line on a tap of "ButtonNext", and hangs under the actor who speaks.
//
// Button states: idle (both hidden) -> typing (EOL shown) -> complete (Next
// shown) -> idle on Next. The typewriter always runs under the name
// "ShowText", so stopping it by that name ends any run of it.
//
// It finds its collaborators when it wakes: the menu manager on "Canvas", the
// story driver and the actor manager on "Aplikacija", its child "Text" and
// the buttons "ButtonEOL" and "ButtonNext" beside it. Without any of them it
// reports what is missing and does nothing.

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "playback/Collaborators.h"
#include "playback/stage/StageCollaborators.h"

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

class TextBox : public engine::ComponentOf<TextBox>, public stage::Bubble {
 public:
  static constexpr float kTypingStep = 0.03F;
  static constexpr const char* kRoutine = "ShowText";

  void Awake() override;
  void Start() override;

  // The line typed when the bubble's opening ends; nullptr for none.
  void SetLine(const Line* line);
  bool HasLine() const { return line_.has_value(); }
  // The actor of the line last set, as the scene file names it; empty while
  // no line is set (a question, a cleared bubble). Read by the text mode.
  const std::string& Speaker() const { return speaker_; }
  void ShowLine(const Line* line) { SetLine(line); }

  void SetPosition(engine::SceneObject* actor) override;
  void AnimScaleFinish() override;
  void SetText(const std::string& text) override;
  void EndOfLine();
  void Next() override;
  void CheckCloud(const std::string& strAnimActor);
  std::string FormatLine(const std::string& text) const;

  // Whether every collaborator was found (the bubble works at all).
  bool Ready() const { return static_cast<bool>(links_); }
  void ShowNextButton(bool shown);
  // Hides Next and keeps it hidden when typing ends, until another line is
  // set: the story's closing line leaves the player nowhere to go, and a
  // staged moment that blocks taps moves the story on by itself.
  void HoldNext() override;

 private:
  engine::Routine ShowText(std::string formatted);
  void ShowTextStarted();
  void ShowTextEnded();
  void BindButton(engine::Button& button, const char* method, void (TextBox::*handler)());
  static void SetButtonShown(engine::Button& button, bool shown);

  struct Links {
    StoryManager& storyManager;
    ActorManager& actorManager;
    MenuManager& menuManager;
    engine::Text& textLine;
    engine::Button& btnEndOfLine;
    engine::Button& btnNext;
  };
  Collaborators<Links> links_;
  // Only the text of the line is kept: the record itself belongs to the book.
  std::optional<std::string> line_;
  std::string speaker_;
  bool nextHeld_ = false;
};

}  // namespace game
