#pragma once
// The story driver of a story scene, on "Aplikacija": reads the scene under
// the reading cursor, shows its lines one by one (each Next tap of the
// bubble moves on), offers the answers of a choice and plays the chosen
// reply, and at the end of the scene, chapter or story asks the scene
// controller on "Canvas" to move on.
//
// Set in the scene: `choiceser` (the answer panel), `listBtnAnswers` (at
// least four answer buttons) and `listAnswerThumbs` (answer pictures).
//
// Collaborators, found once when it starts: the menu manager and the scene
// controller on "Canvas", the action and actor managers beside it, the dark
// cover "Talk/BlackCoverChoiceser" and the bubble (which registers itself).
// Without any of them it reports what is missing and plays nothing.
//
// The reading position is saved whenever a line or a question is shown, an
// answer is chosen and the application goes to the background, so a run
// that is killed resumes at the last line the player saw.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/scene/Component.h"
#include "playback/Collaborators.h"
#include "playback/stage/StageCollaborators.h"

namespace engine {
class SceneObject;
}

namespace game {

struct Line;
class ActionManager;
class ActorManager;
class MenuManager;
class ScenaControler;
class StageObjectEffects;
class TextBox;

class StoryManager : public engine::ComponentOf<StoryManager>, public stage::Driver {
 public:
  static constexpr float kStartDelay = 0.2F;
  static constexpr int kAnswerSlots = 4;
  static constexpr const char* kTheEnd = "THE END !!!";

  StoryManager();
  ~StoryManager() override;

  void Describe(engine::FieldVisitor& fields) override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  void StartStory();
  void Next();
  void Show(const Line* line);
  void ShowChoiceser();
  void ChoseAnswer(engine::SceneObject* button);
  void AnswerAnimation(int index) override;
  void ResetStory();
  void EndOfScene();
  void EndOfChapter();
  void EndOfStory();

  // The bubble registers itself here when it wakes.
  void SetTextBox(TextBox& textBox) { registeredBubble_ = &textBox; }
  // The scene's bubble once the driver has started with all its collaborators, else nullptr.
  TextBox* GetTextBox() const { return links_ ? &links_->textBox : nullptr; }

  // Stage effects, carried out by the stage.
  void BallAnimation(const std::string& trigger);
  void BallSetActive(const std::string& active);
  void PaperAnimation();
  void PhotoAnimation();
  void MomentAnimationStay(const std::string& active);
  void MomentAnimation();
  void MomentAnimation2();
  void FlashlightAnimation();
  void TeddyBearAnimation();
  void ParticleOn(const std::string& onOff);
  void BackgroundShake();

  // Scene-set fields.
  engine::ObjectId choiceser = 0;
  std::vector<engine::ObjectId> listBtnAnswers;
  std::vector<engine::Sprite> listAnswerThumbs;

 private:
  engine::SceneObject* AnswerButton(int index) const;
  void RunActions(const Line& line);
  void FillAnswer(int index);
  // Commits the reading cursor; `moment` names why, for the log.
  void SaveReadingPosition(std::string_view moment);
  bool FindCollaborators();

  StageObjectEffects& Effects();

  struct Links {
    MenuManager& menuManager;
    ActorManager& actorManager;
    ActionManager& actionManager;
    ScenaControler& scenaControler;
    TextBox& textBox;
    engine::SceneObject& blackCoverChoiceser;
  };
  Collaborators<Links> links_;
  TextBox* registeredBubble_ = nullptr;
  std::unique_ptr<StageObjectEffects> effects_;
};

}  // namespace game
