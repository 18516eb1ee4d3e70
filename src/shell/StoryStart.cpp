#include "shell/StoryStart.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneTree.h"
#include "localisation/LanguageManager.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"

namespace game {

void StoryStart::Start() {
  GlobalVariables::SetStoryBook();
  LanguageManager::chosenLanguage = GlobalVariables::strMyLanguage;
  GlobalVariables::isFirstSceneLoaded = true;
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
