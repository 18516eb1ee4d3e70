// A scene file as the story driver reads it: any bytes as the file of
// scene_1 in chapter 1, read once as a final scene of its chapter and once
// not, then walked line by line as a player would, taking the first answer
// of every choice.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzContent.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"

namespace {

void ReadAndWalk(bool finalScene) {
  using game::GlobalVariables;
  GlobalVariables::strMyLanguage = "_usa";
  GlobalVariables::storyBook = std::make_unique<game::StoryBook>();
  game::StoryBook& book = *GlobalVariables::storyBook;
  game::StoryChapter chapter;
  chapter.name = "1";
  game::StoryScene scene;
  scene.nameScene = "scene_1";
  scene.nameChapter = "1";
  scene.isLast = finalScene;
  chapter.listStoryScene.push_back(std::move(scene));
  book.listChapter.push_back(std::move(chapter));
  book.numberOfStoryChapter = 1;

  book.ReadCurrentScene();
  // Every step moves the cursor on; the bound only guards against a walk
  // that would not end, which would itself be the bug to find.
  for (int step = 0; step < 100000 && book.GetCurrentStoryItem(); ++step) {
    if (book.GetCurrentType() == game::StoryItemType::Choices) {
      book.GetCurrentQuestion();
      if (!book.GetListAnswer().empty()) book.SetAnswer(0);
    }
    if (!book.GetNextLine()) book.GetNextStoryItem();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::FuzzContent content("XML/1/_usa/scene_1.xml");
  content.Write(data, size);
  ReadAndWalk(false);
  ReadAndWalk(true);
  return 0;
}
