/*
 * Finds a scene of the story by name and puts the book's reading cursor on it. BookHasScene
 * answers the question with a temporary book and store; PrepareStoryScene works on the store
 * already attached and leaves its book in place. Both search through FindStoryScene.
 */
#include "app/StoryScenes.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "localisation/LanguageManager.h"
#include "progress/GlobalVariables.h"
#include "story/Parser.h"
#include "story/StoryBook.h"

namespace app {

using game::GlobalVariables;

// Chapters and their scenes are searched in book order, so the first of two scenes with the same
// name wins.
std::optional<BookPosition> FindStoryScene(const game::StoryBook& book, std::string_view name) {
  for (std::size_t chapter = 0; chapter < book.listChapter.size(); ++chapter) {
    const auto& scenes = book.listChapter[chapter].listStoryScene;
    for (std::size_t scene = 0; scene < scenes.size(); ++scene)
      if (scenes[scene].nameScene == name)
        return BookPosition{static_cast<std::int32_t>(chapter), static_cast<std::int32_t>(scene)};
  }
  return std::nullopt;
}

bool BookHasScene(const engine::ResourceLoader& resources, std::string_view name) {
  engine::Log quiet;
  const auto prefs = engine::PreferenceStore::InMemory(quiet);
  GlobalVariables::Attach({quiet, *prefs, resources});
  GlobalVariables::storyBook = std::make_unique<game::StoryBook>();
  game::Parser::ReadXMLBook();
  const bool found = FindStoryScene(*GlobalVariables::storyBook, name).has_value();
  // The book goes before the state it was read under is detached, so a later run starts without
  // either.
  GlobalVariables::storyBook.reset();
  GlobalVariables::Detach();
  return found;
}

bool PrepareStoryScene(std::string_view name) {
  GlobalVariables::SetStoryBook();
  game::LanguageManager::chosenLanguage = GlobalVariables::strMyLanguage;
  GlobalVariables::isFirstSceneLoaded = true;
  game::StoryBook& book = *GlobalVariables::storyBook;
  const auto position = FindStoryScene(book, name);
  // On this return the book stays built, with its cursor where SetStoryBook left it.
  if (!position) return false;
  book.SetCurrentChapter(position->chapter);
  book.SetCurrentScene(position->scene);
  book.SetCurrentStoryItem(0);
  book.SetCurrentLine(0);
  book.SetCurrentAnswerIndex(-1);
  return true;
}

}  // namespace app
