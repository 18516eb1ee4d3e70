#pragma once
// The scene controller on every scene's "Canvas": what the main menu shows on
// the very first launch, the end menu's single chapter entry, the main
// menu's chapter row, and every move between engine scenes.
//
// From the main menu a move happens in the same frame (it has no cover).
// Elsewhere a move is two-phase: the shared flag GlobalVariables::isNextScene
// says where to go, the transition cover closes, and the cover's
// end-of-animation event loads the target (SceneTransitions::FinishTransition,
// reached through the animation event receiver); a later request before that
// only changes the flag.
//
// Collaborators, found once when it wakes: the menu manager beside it and,
// outside the main menu, the cover's animator on the child "TransitionCover".
// Without the menu manager it reports it and stays idle; a scene without a
// cover changes at once.

#include <optional>
#include <string>

#include "chapters/SceneTransitions.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class MenuManager;
class ScrollManager;

class ScenaControler : public engine::ComponentOf<ScenaControler>, public SceneTransitions {
 public:
  static constexpr const char* kMainMenu = "MainMenu";
  static constexpr const char* kEndMenu = "EndMenu";
  static constexpr const char* kChapterList = "Chapters/LayoutHolder/Scroll/ChapterScroll/Scroll";
  static constexpr const char* kEndMenuEntry = "MainMenu/ButtonEmpty";
  // The end menu shows the promotion only from this chapter position on.
  static constexpr int kLastIndexWithoutPromotion = 9;

  ~ScenaControler() override;
  void Awake() override;
  void Start() override;

  void GoToNextScene();
  void GoToNextSceneAfterAnima() override;
  void GoToHome();
  void GoToHomeAfterAnim() override;
  void GoToEndMenu();
  void GoToEndMenuAfterAnim() override;
  void ShowInsertName();
  void SetScrollChapters();
  void RefreshChapterInterface();

  // May be preset; else looked up at kChapterList when first needed.
  ScrollManager* scrollManager = nullptr;

 private:
  bool InMainMenu() const;
  bool InEndMenu() const;
  void CloseCover();
  void LoadHome();
  void SetUpEndMenu(int chapterIndex);
  void OpenPanel(const char* child);
  // In the main menu: "MainMenu/TestON" shows while the player's name is the developer access name.
  void HookDeveloperSwitch();

  struct Links {
    MenuManager& menuManager;
    engine::Animator* cover;  // none in the main menu, or in a scene without one
  };
  std::optional<Links> links_;
  bool showStartLanguage_ = false;
  bool hookedDeveloperSwitch_ = false;
};

}  // namespace game
