#pragma once
// The bundled chapter played headless in this process for the benchmarks: the
// game's components over the content folder (the bundled one when it has
// the story stage, else the playback test fixture), an in-memory store, and a
// player who taps what a player can tap.

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneTree.h"

namespace bench {

inline constexpr float kStep = 1.0F / 60.0F;

std::filesystem::path PlayContent();

struct Game {
  engine::Log log;
  engine::ResourceLoader resources{PlayContent()};
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::PreferenceStore> prefs = engine::PreferenceStore::InMemory(log);
  std::unique_ptr<engine::SceneTree> tree;

  Game();
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Presses the button at path when it is shown; whether it was.
  bool Tap(const char* path);
  // The first answer takes taps once its own opening has ended.
  bool TapFirstAnswer();
  // Where the reading cursor stands: a change means another line is shown.
  std::array<int, 5> Position() const;
  bool AtTheEnd() const;
};

// How the player taps: at once (every tap as soon as it can be made) or as a reader, who lets each line type
// out and goes on when Next shows.
enum class Player { Hurried, Reader };

struct Run {
  long frames = 0;
  long lines = 0;
};

// One chapter from the start scene to the end menu or the closing line; a player who stops finding anything
// to tap for 10 s ends it too. afterFrame runs after every frame (for drawing it).
Run PlayChapter(Game& game, Player player, const std::function<void()>& afterFrame = {});

}  // namespace bench
