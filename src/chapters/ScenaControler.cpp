/*
 * Moves the game between its scenes and sets up the menus as a scene starts. A move outside the
 * main menu records its target in GlobalVariables::isNextScene and starts the cover's closing
 * animation; FinishTransition later reads the flag and calls back one of the methods here that
 * load a scene. Awake fills links_ before Start uses it, and while links_ is empty Start,
 * OpenPanel and CloseCover do nothing. The chapter row and the end menu's entry are filled from
 * the shared story book.
 */
#include "chapters/ScenaControler.h"

#include "chapters/ScrolItemChapter.h"
#include "chapters/ScrollManager.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "native/MoxalineCMS.h"
#include "progress/GlobalVariables.h"
#include "shell/Aplikacija.h"
#include "shell/MenuManager.h"
#include "story/StoryBook.h"

namespace game {

bool ScenaControler::InMainMenu() const { return Tree().ActiveScene().name == kMainMenu; }
bool ScenaControler::InEndMenu() const { return Tree().ActiveScene().name == kEndMenu; }

void ScenaControler::Awake() {
  engine::Log& log = Tree().GetLog();
  // links_ stays empty on this branch, so Start does nothing in the scene that is about to be
  // left.
  if (!GlobalVariables::isFirstSceneLoaded && !InMainMenu()) {
    // Opened directly, without the way in that sets the book up: go there first.
    LoadHome();
  } else if (auto* menuManager = Object().GetComponent<MenuManager>()) {
    engine::Animator* cover = nullptr;
    if (!InMainMenu())
      if (engine::SceneObject* child = Object().Get("TransitionCover")) cover = child->GetComponent<engine::Animator>();
    links_.emplace(Links{*menuManager, cover});
    if (InMainMenu()) HookDeveloperSwitch();
    if (InMainMenu() && GlobalVariables::ShowStartLanguage()) {
      log.Info("Prikazujem startni screen za jezike!!!");
      // Opened before the first frame: the panel's animator starts over when it wakes after this.
      showStartLanguage_ = true;
    }
  } else {
    log.Error("ScenaControler on \"" + Object().Path() + "\": no MenuManager on its own object; it moves no scene");
  }
  // Set on every path, the redirect included, so the home scene loaded next takes the ordinary
  // branch.
  GlobalVariables::isFirstSceneLoaded = true;
  log.Info("Application.loadedLevelName = " + Tree().ActiveScene().name);
}

void ScenaControler::HookDeveloperSwitch() {
  engine::SceneObject* entry = Object().Find("MainMenu/TestON");
  // Without the entry no hook is set, and the destructor then has nothing to clear.
  if (!entry) return;
  engine::SceneTree& tree = Tree();
  // The hook keeps the id and not the object's address: the entry is looked up at each call, and
  // one that is gone is skipped.
  const engine::ObjectId id = entry->Id();
  hookedDeveloperSwitch_ = true;
  GlobalVariables::SetDeveloperSwitch([&tree, id](bool on) {
    if (engine::SceneObject* object = tree.FindById(id)) object->SetActive(on);
  });
}

ScenaControler::~ScenaControler() {
  // The hook reaches into this scene: it goes with it.
  if (hookedDeveloperSwitch_) GlobalVariables::SetDeveloperSwitch(nullptr);
}

// A missing child or an idle controller makes this a silent no-op.
void ScenaControler::OpenPanel(const char* child) {
  engine::SceneObject* panel = Object().Get(child);
  if (panel && links_) links_->menuManager.PlayOpenAnimation(panel->GetComponent<engine::Animator>());
}

void ScenaControler::Start() {
  if (!links_) return;
  if (InMainMenu()) {
    if (showStartLanguage_) OpenPanel("StartLanguage");
    // The row is part of the main menu: it is filled as the menu first shows.
    RefreshChapterInterface();
    return;
  }
  links_->menuManager.PlayOpenSingleAnimaton(links_->cover);
  // No book counts as position 0.
  const int chapterIndex = GlobalVariables::storyBook ? GlobalVariables::storyBook->GetCurrentNumOfChapter() : 0;
  if (InEndMenu()) SetUpEndMenu(chapterIndex);
  // The main menu has returned above, so this asks for an ad in the end menu and in story scenes
  // other than "scene_0".
  if (Tree().ActiveScene().name != "scene_0") MoxalineCMS::ShowAd("Click");
}

void ScenaControler::SetUpEndMenu(int chapterIndex) {
  if (engine::SceneObject* slot = Object().Find(kEndMenuEntry)) {
    auto* entry = slot->GetComponent<ScrolItemChapter>();
    const StoryBook* book = GlobalVariables::storyBook.get();
    // A book of 10 entries has positions 0 to 9, so index 10 hides the slot.
    if (entry && book && chapterIndex < static_cast<int>(book->listChapter.size()))
      entry->SetChapter(chapterIndex);
    else
      slot->SetActive(false);  // past the book's last entry there is nothing to show
  }
  // Position 9 still hides the promotion; 10 is the first that keeps it.
  if (chapterIndex <= kLastIndexWithoutPromotion) {
    // The promotion belongs to the last chapters only; the finish card moves into its place.
    if (engine::SceneObject* promotion = Object().Find("MainMenu/PromotionHarbor")) promotion->SetActive(false);
    if (engine::SceneObject* finish = Object().Find("MainMenu/Finish")) finish->Rect().anchoredPosition.x = 0;
  }
}

// With a cover, this just starts the closing and the load waits for the animation's end event.
// Callers must set isNextScene first, because without a cover FinishTransition reads it within
// this very call.
void ScenaControler::CloseCover() {
  if (!links_) return;
  if (links_->cover) {
    links_->menuManager.PlayStopSingleAnimaton(links_->cover);
    return;
  }
  // A scene without a cover has no closing animation to wait for.
  Tree().GetLog().Warning("ScenaControler: no transition cover in \"" + Tree().ActiveScene().name +
                          "\"; changing the scene at once");
  FinishTransition();
}

void ScenaControler::GoToNextScene() {
  // The main menu has no cover to close, so the scene is loaded directly and isNextScene stays as
  // it was.
  if (InMainMenu()) {
    GoToNextSceneAfterAnima();
    return;
  }
  GlobalVariables::isNextScene = 1;
  CloseCover();
}

void ScenaControler::GoToNextSceneAfterAnima() {
  StoryScene* scene = GlobalVariables::storyBook ? GlobalVariables::storyBook->GetCurrentScene() : nullptr;
  // Without a book or a current scene the game stays where it is.
  if (!scene) return;
  Tree().LoadScene(scene->nameScene);
}

void ScenaControler::GoToHome() {
  // 0 takes the default case of FinishTransition, which leads home.
  GlobalVariables::isNextScene = 0;
  CloseCover();
  // Runs even when CloseCover did nothing for want of links_, so progress is saved whether or not
  // the scene changes.
  Aplikacija::SaveProgress();
}

void ScenaControler::GoToHomeAfterAnim() { LoadHome(); }

void ScenaControler::GoToEndMenu() {
  GlobalVariables::isNextScene = 2;
  CloseCover();
}

void ScenaControler::GoToEndMenuAfterAnim() { Tree().LoadScene(kEndMenu); }

void ScenaControler::LoadHome() {
  // A build list without "MainMenu" opens index 0, or index 1 when "Loading" stands at 0.
  if (Tree().Builds().IndexOf(kMainMenu) >= 0)
    Tree().LoadScene(kMainMenu);
  else
    // Home is the scene the boot opens, never the boot again.
    Tree().LoadScene(Tree().Builds().IndexOf("Loading") == 0 ? 1 : 0);
}

void ScenaControler::ShowInsertName() {
  Tree().GetLog().Info("Prikazujem screen za ubacivanje!!!");
  OpenPanel("InsertName");
}

void ScenaControler::SetScrollChapters() {
  // The list is looked up once and kept; after a failed lookup the next call tries again.
  if (!scrollManager) {
    engine::SceneObject* list = Object().Find(kChapterList);
    scrollManager = list ? list->GetComponent<ScrollManager>() : nullptr;
    if (!scrollManager) {
      Tree().GetLog().Error("Ne mogu da pronadjem objekat Chapters/ChapterScroll/Scroll");
      return;
    }
  }
  scrollManager->OpenScroll("Chapter");
}

// The main menu opens its whole row again, the end menu redraws the state of its single entry, and
// other scenes have nothing to refresh.
void ScenaControler::RefreshChapterInterface() {
  if (InMainMenu()) {
    SetScrollChapters();
  } else if (InEndMenu()) {
    if (engine::SceneObject* slot = Object().Find(kEndMenuEntry))
      if (auto* entry = slot->GetComponent<ScrolItemChapter>()) entry->OnStatusChange();
  }
}

}  // namespace game
