#pragma once
// The game in this process with no window and no sound: the engine's and the
// game's components over a content folder, an in-memory preference store and
// the main menu open with its play button pressed, so the story scene under
// the reading position is open (content without a main menu opens on build
// index 0). Benchmarks play it the way a player taps: a button counts once it
// shows.

#include <array>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneTree.h"

namespace bench {

// The bundled content folder when it has the story stage, else the small test stage.
std::filesystem::path BundledOrFixtureContent();

class HeadlessGame {
 public:
  static constexpr float kStep = 1.0F / 60.0F;

  // prepare runs on the store before any scene opens (a tester's settings, unlocked chapters).
  explicit HeadlessGame(const std::filesystem::path& content,
                        const std::function<void(engine::PreferenceStore&)>& prepare = {});
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  engine::SceneTree& Tree() { return *tree_; }
  engine::Log& GetLog() { return log_; }
  engine::PreferenceStore& Prefs() { return *prefs_; }

  // Presses the button at path when it shows; whether it did.
  bool Tap(const char* path);
  // The first answer takes taps once its own opening has ended.
  bool TapFirstAnswer();
  // The main menu's play button, which goes on where the reading position is.
  bool TapPlay();
  // The next tap a quick player makes: complete the line, Next, the first
  // answer, play in the main menu, or home from the end menu.
  bool TapWhatShows();
  // Where the reading cursor stands: a change means another line is shown.
  std::array<int, 5> Position() const;
  // The end menu, or the closing line of the book.
  bool AtTheEnd();
  bool AtTheBooksEnd();

 private:
  // Paths looked up once per scene: a quick player does not search the screen each frame.
  engine::SceneObject* Cached(const char* path);

  engine::Log log_;
  engine::ResourceLoader resources_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::PreferenceStore> prefs_;
  std::unique_ptr<engine::SceneTree> tree_;
  int cachedScene_ = 0;
  std::array<std::pair<const char*, engine::ObjectId>, 8> cache_{};
};

// How the player taps: at once (every tap as soon as it can be made) or as a
// reader, who lets each line type out and goes on when Next shows.
enum class Player { Hurried, Reader };

struct Run {
  long frames = 0;
  long lines = 0;
};

// One chapter from the start scene to the end menu or the closing line; a
// player who stops finding anything to tap for 10 s ends it too. afterFrame
// runs after every frame (for drawing it).
Run PlayChapter(HeadlessGame& game, Player player, const std::function<void()>& afterFrame = {});

struct BookRun {
  long lines = 0;
  long framesRun = 0;
  long framesSkipped = 0;
  bool finished = false;
};

// A hurried player from the open story scene to the end menu past the last of
// the book's chapters, skipping idle frames as a headless run does; a player
// who finds nothing to tap for 10 s of game time gives up.
BookRun PlayBook(HeadlessGame& game, int chapters);

}  // namespace bench
