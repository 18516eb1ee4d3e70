#pragma once
// The readers as the rest of the game calls them: they read with the story
// state's services (GlobalVariables) into the story state's book. The
// readers themselves take a ReadContext (story/BookReader.h,
// story/SceneReader.h).
//
// Content is meant to be trusted, but a broken file must not bring the game
// down. A condition the format requires and the file breaks is logged once,
// naming the resource and the element's line, and reading stops with what
// was read before it. The conditions the format itself names are logged
// with their fixed texts instead (an unknown item type, for one, gives
// "GetEnumType : _<type>_" and "Nije ni jedan od tipova: <type>", neither
// of which names the file).

#include <cstdint>
#include <string>

#include "story/StoryScene.h"

namespace game {

class Parser {
 public:
  // Reads the book file into GlobalVariables::storyBook, which must be new
  // and empty; saved chapter states replace the file's.
  static void ReadXMLBook();
  // Reads the scene's file, in the player's language, into its
  // listStoryItems, once until they are dropped.
  static void ReadXMLScene(StoryScene& scene);

  // Scene reader state of the last read, reset at the start of each read.
  static inline std::string sceneName;          // scene name without "scene_"
  static inline std::int32_t storyItemNum = 0;  // items stored so far in this scene
  static inline std::int32_t test_sceneNumWord = 0;  // counted only while an info line is heard
};

}  // namespace game
