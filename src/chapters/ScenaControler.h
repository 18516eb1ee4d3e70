#pragma once
// The scene controller on every scene's "Canvas": every move between engine
// scenes goes through it. Outside the main menu a move is two-phase: the
// shared flag GlobalVariables::isNextScene says where to go, the transition
// cover closes, and the cover's end-of-animation event loads the target
// (SceneTransitions::FinishTransition, reached through the animation event
// receiver).
//
// Until the main menu exists, "home" is the start scene at build index 0.

#include <string>

#include "chapters/SceneTransitions.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Animator;
}  // namespace engine

namespace game {

class MenuManager;

class ScenaControler : public engine::ComponentOf<ScenaControler>, public SceneTransitions {
 public:
  static constexpr const char* kMainMenu = "MainMenu";
  static constexpr const char* kEndMenu = "EndMenu";

  void Awake() override;
  void Start() override;

  void GoToNextScene();
  void GoToNextSceneAfterAnima() override;
  void GoToHome();
  void GoToHomeAfterAnim() override;
  void GoToEndMenu();
  void GoToEndMenuAfterAnim() override;

  engine::SceneObject* BlackCover() const { return blackCover_; }

 private:
  bool InMainMenu() const;
  void CloseCover();
  void LoadHome();
  engine::Animator* CoverAnimator() const;

  MenuManager* menuManager_ = nullptr;
  engine::SceneObject* blackCover_ = nullptr;
};

}  // namespace game
