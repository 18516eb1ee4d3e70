#pragma once
// The story driver of a story scene, on "Aplikacija": reads the scene under
// the reading cursor, shows its lines one by one (each Next tap of the
// bubble moves on), offers the answers of a choice and plays the chosen
// reply, and at the end of the scene, chapter or story asks the scene
// controller on "Canvas" to move on.
//
// Set in the scene: `choiceser` (the answer panel), `listBtnAnswers` (at
// least four answer buttons) and `listAnswerThumbs` (answer pictures).

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/scene/Component.h"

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

class StoryManager : public engine::ComponentOf<StoryManager> {
 public:
  static constexpr float kStartDelay = 0.2F;
  static constexpr int kAnswerSlots = 4;
  static constexpr const char* kTheEnd = "THE END !!!";

  StoryManager();
  // Copies take the scene-set fields; collaborators are found again.
  StoryManager(const StoryManager& other);
  ~StoryManager() override;

  void Configure(engine::Fields& fields) override;
  void RemapReferences(const engine::ReferenceMap& map) override;
  void Awake() override;
  void Start() override;

  void StartStory();
  void Next();
  void Show(const Line* line);
  void ShowChoiceser();
  void ChoseAnswer(engine::SceneObject* button);
  void AnswerAnimation(int index);
  void ResetStory();
  void EndOfScene();
  void EndOfChapter();
  void EndOfStory();

  // The bubble registers itself here when it is created.
  void SetTextBox(TextBox* textBox);
  TextBox* GetTextBox() const { return textBox_; }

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
  void ShowNextButton(bool shown);

  StageObjectEffects& Effects();

  MenuManager* menuManager_ = nullptr;
  ActorManager* actorManager_ = nullptr;
  ActionManager* actionManager_ = nullptr;
  ScenaControler* scenaControler_ = nullptr;
  TextBox* textBox_ = nullptr;
  engine::SceneObject* blackCoverChoiceser_ = nullptr;
  std::unique_ptr<StageObjectEffects> effects_;
};

}  // namespace game
