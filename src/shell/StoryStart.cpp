#include "shell/StoryStart.h"

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneTree.h"
#include "localisation/LanguageManager.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"

namespace game {

void StoryStart::Start() {
  GlobalVariables::isFirstSceneLoaded = true;
  if (Tree().Builds().IndexOf(kMainMenu) < 0) {
    OpenStoryScene();
    return;
  }
  // The stored language's texts, before any menu shows (no suffix when none is stored).
  const auto stored = GlobalVariables::Prefs().Get("choosenLanguage");
  const auto* language = stored ? std::get_if<std::string>(&*stored) : nullptr;
  LanguageManager::chosenLanguage = language ? *language : std::string();
  LanguageManager::RefreshTexts();
  Tree().LoadScene(kMainMenu);
}

void StoryStart::OpenStoryScene() {
  GlobalVariables::SetStoryBook();
  LanguageManager::chosenLanguage = GlobalVariables::strMyLanguage;
  StoryBook* book = GlobalVariables::storyBook.get();
  // A position past the book's end starts the story over, as the chapter list does.
  if (book) book->GetCurrentNumOfChapter();
  StoryScene* scene = book ? book->GetCurrentScene() : nullptr;
  if (!scene) {
    Tree().GetLog().Error("StoryStart: the reading position names no scene of the book; nothing to open");
    return;
  }
  Tree().LoadScene(scene->nameScene);
}

}  // namespace game
