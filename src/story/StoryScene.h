#pragma once
// A scene of the book (its items are read from the scene file when it is
// played) and a chapter, the scenes of one part of the story.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "story/GlobalEnum.h"
#include "story/StoryItem.h"

namespace game {

struct StoryScene {
  std::string nameChapter = "0";
  std::string nameScene = "scene";  // also the scene file and the engine scene that stages it
  std::int32_t numOfCharacter = 1;
  std::vector<std::unique_ptr<StoryItem>> listStoryItems;  // empty until the scene file is read
  bool isLast = false;  // ends its chapter on one of the chapter's branches
};

struct StoryChapter {
  void EnableShade(bool flag) { read = flag; }

  std::vector<StoryScene> listStoryScene;
  std::string name = "0";  // a playable chapter's 1-based number
  ChapterStatus state = ChapterStatus::Lock;
  bool read = false;  // reachable: up to one past the last finished chapter
  std::string linkios;
  std::string linkgp;
};

}  // namespace game
