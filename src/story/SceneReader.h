#pragma once
// Reads one scene file ("XML/<chapter>/<language>/<scene>") into its
// scene's items, adding the analytics call of every item and, in a
// chapter's final scenes, the calls that load a video advertisement and
// mark the chapter finished.

#include <cstdint>
#include <string>
#include <string_view>

#include "story/ReadContext.h"

namespace game {

struct StoryScene;

// What the reader knows after a read: kept between reads by Parser.
struct SceneReadState {
  std::string sceneName;            // the scene name without "scene_"
  std::int32_t storyItemNum = 0;    // items stored so far in this scene
  std::int32_t test_sceneNumWord = 0;  // the diagnostic word count, taken
                                       // only while an info line is heard
};

// Reads the scene's file into its listStoryItems, once until they are
// dropped; a scene that already holds items is refused and state is left
// alone. A file missing in the context's language is read in
// kFallbackLanguage instead, with a warning.
void ReadScene(const ReadContext& context, StoryScene& scene, SceneReadState& state);
// The same for a scene file's text, already loaded from path.
void ReadSceneText(const ReadContext& context, StoryScene& scene, std::string_view path, std::string text,
                   SceneReadState& state);

}  // namespace game
