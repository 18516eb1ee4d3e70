/*
 * Runs the readers on the game's static story state, taking a context from GlobalVariables and
 * stopping when there is none.
 */
#include "story/Parser.h"

#include "progress/GlobalVariables.h"
#include "story/BookReader.h"
#include "story/SceneReader.h"

namespace game {

void Parser::ReadXMLBook() {
  StoryBook* book = GlobalVariables::storyBook.get();
  if (!book) {
    GlobalVariables::Log().Error("ReadXMLBook: there is no book to read into");
    return;
  }
  if (const auto context = GlobalVariables::StoryReadContext("ReadXMLBook")) ReadBook(*context, *book);
}

void Parser::ReadXMLScene(StoryScene& scene) {
  const auto context = GlobalVariables::StoryReadContext("ReadXMLScene");
  if (!context) return;
  // Seeded with the current fields because ReadScene leaves state alone when it refuses a filled
  // scene; copying back then changes nothing.
  SceneReadState state{sceneName, storyItemNum, test_sceneNumWord};
  ReadScene(*context, scene, state);
  sceneName = std::move(state.sceneName);
  storyItemNum = state.storyItemNum;
  test_sceneNumWord = state.test_sceneNumWord;
}

}  // namespace game
