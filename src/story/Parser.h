#pragma once
// Readers of the book file ("XML/StoryBook") and of scene files
// ("XML/<chapter>/<language>/<scene>") into the story model.
//
// Content is meant to be trusted, but a broken file must not bring the game
// down: a condition the format requires and the file breaks is logged once,
// naming the resource and the element's line, and reading stops with what
// was read before it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/xml/XmlReader.h"
#include "story/StoryScene.h"

namespace game {

class StoryBook;

class Parser {
 public:
  // Reads the book file into GlobalVariables::storyBook, which must be new
  // and empty; saved chapter states replace the file's.
  static void ReadXMLBook();
  // Reads the scene's file into its listStoryItems, once until they are dropped.
  static void ReadXMLScene(StoryScene& scene);

  // The diagnostic word count of one line's text.
  static std::int32_t CountWords(std::string_view text);

  // Scene reader state, reset at the start of each scene read.
  static inline std::string sceneName;  // scene name without "scene_"
  static inline std::int32_t storyItemNum = 0;  // items stored so far in this scene
  static inline std::int32_t test_sceneNumWord = 0;

 private:
  static Line GetLine(const platform::XmlElement& element);
  static Answer GetAnswer(const platform::XmlElement& element);
  static Response GetResponse(const platform::XmlElement& element);
  static std::unique_ptr<Narator> GetNarator(const platform::XmlElement& element);
  static std::unique_ptr<StoryLine> GetStoryLine(const platform::XmlElement& element);
  static std::unique_ptr<Choices> GetChoices(const platform::XmlElement& element);

  static StoryChapter ReadChapter(const platform::XmlElement& element, StoryBook& book);
  static void MarkFinalScenes(StoryChapter& chapter, int line);
  static void ReadLines(const platform::XmlElement& element, StoryLine& item);
  static void AddAnalyticsCall(Line& line);
};

}  // namespace game
