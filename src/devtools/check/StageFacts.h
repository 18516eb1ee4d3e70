#pragma once
// What the engine scenes that stage the story offer the content: built the
// way the game builds them (a story scene from its own "Scenes/<name>" when
// there is one, else the shared story layout), never woken. Each file is
// built once. Problems of the scenes themselves (a file that does not
// build, a scene missing from the build list, an animation event that
// reaches no method) are findings of their own.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devtools/check/Finding.h"

namespace engine {
class Assets;
class Log;
class ResourceLoader;
}  // namespace engine

namespace devtools {

// The text area of the bubble and the font it is drawn in.
struct BubbleText {
  float width = 0;
  float height = 0;
  std::string font;  // family; empty for the default
  int size = 24;
};

struct Stage {
  std::string file;                     // the file it is built from ("Layouts/StoryStage.xml")
  bool built = false;
  std::set<std::string> objects;        // every object path
  std::set<std::string> soundEffects;   // children of the sound object
  std::set<std::string> answerPictures;  // the story driver's answer thumbnails
  std::optional<BubbleText> bubble;
};

class StageFacts {
 public:
  StageFacts(const engine::ResourceLoader& resources, engine::Log& log, engine::Assets& assets,
             std::vector<Finding>& findings);
  ~StageFacts();
  StageFacts(const StageFacts&) = delete;
  StageFacts& operator=(const StageFacts&) = delete;

  // The stage of a story scene of the book held by GlobalVariables; null
  // (with a finding) when its file cannot be found or built.
  const Stage* ForStoryScene(const std::string& sceneName);
  // Every scene of the build list builds; the book's scenes are on it; the
  // animation events of every scene and animator reach a method.
  void CheckScenes(const std::vector<std::string>& bookScenes);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace devtools
