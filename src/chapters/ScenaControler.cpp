#include "chapters/ScenaControler.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "native/MoxalineCMS.h"
#include "progress/GlobalVariables.h"
#include "shell/MenuManager.h"

namespace game {

bool ScenaControler::InMainMenu() const { return Tree().ActiveScene().name == kMainMenu; }

void ScenaControler::Awake() {
  if (!GlobalVariables::isFirstSceneLoaded && !InMainMenu()) {
    // Opened directly, without the way in that sets the book up: go there first.
    LoadHome();
  } else {
    menuManager_ = Object().GetComponent<MenuManager>();
    if (!menuManager_) Tree().GetLog().Error("ScenaControler: no MenuManager on \"" + Object().Path() + "\"");
    if (!InMainMenu()) blackCover_ = Object().Get("TransitionCover");
  }
  GlobalVariables::isFirstSceneLoaded = true;
  Tree().GetLog().Info("Application.loadedLevelName = " + Tree().ActiveScene().name);
}

void ScenaControler::Start() {
  if (InMainMenu()) return;
  if (menuManager_) menuManager_->PlayOpenSingleAnimaton(CoverAnimator());
  int chapterIndex = 0;
  if (GlobalVariables::storyBook) chapterIndex = GlobalVariables::storyBook->GetCurrentNumOfChapter();
  if (Tree().ActiveScene().name == kEndMenu && chapterIndex <= 9) {
    // The promotion entry belongs to the last chapters only; the finish row moves into its place.
    if (engine::SceneObject* promotion = Object().Find("MainMenu/PromotionHarbor")) promotion->SetActive(false);
    if (engine::SceneObject* finish = Object().Find("MainMenu/Finish")) finish->Rect().anchoredPosition.x = 0;
  }
  if (Tree().ActiveScene().name != "scene_0") MoxalineCMS::ShowAd("Click");
}

engine::Animator* ScenaControler::CoverAnimator() const {
  return blackCover_ ? blackCover_->GetComponent<engine::Animator>() : nullptr;
}

void ScenaControler::CloseCover() {
  if (menuManager_ && CoverAnimator()) {
    menuManager_->PlayStopSingleAnimaton(CoverAnimator());
    return;
  }
  // A scene without a cover has no closing animation to wait for.
  Tree().GetLog().Warning("ScenaControler: no transition cover in \"" + Tree().ActiveScene().name +
                          "\"; changing the scene at once");
  FinishTransition();
}

void ScenaControler::GoToNextScene() {
  if (InMainMenu()) {
    GoToNextSceneAfterAnima();
    return;
  }
  GlobalVariables::isNextScene = 1;
  CloseCover();
}

void ScenaControler::GoToNextSceneAfterAnima() {
  StoryScene* scene = GlobalVariables::storyBook ? GlobalVariables::storyBook->GetCurrentScene() : nullptr;
  if (!scene) return;
  Tree().LoadScene(scene->nameScene);
}

void ScenaControler::GoToHome() {
  GlobalVariables::isNextScene = 0;
  CloseCover();
  GlobalVariables::SaveCurrentProgress();
}

void ScenaControler::GoToHomeAfterAnim() { LoadHome(); }

void ScenaControler::GoToEndMenu() {
  GlobalVariables::isNextScene = 2;
  CloseCover();
}

void ScenaControler::GoToEndMenuAfterAnim() { Tree().LoadScene(kEndMenu); }

void ScenaControler::LoadHome() {
  if (Tree().Builds().IndexOf(kMainMenu) >= 0)
    Tree().LoadScene(kMainMenu);
  else
    // Home is the scene the boot opens, never the boot again.
    Tree().LoadScene(Tree().Builds().IndexOf("Loading") == 0 ? 1 : 0);
}

}  // namespace game
