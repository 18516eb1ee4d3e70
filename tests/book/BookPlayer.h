#pragma once
// The bundled game in this process, played from the main menu to the end of
// the book by a quick player who follows a decision path: every line is
// completed and tapped on as soon as it can be, each choice takes the answer
// the path names for its scene (the first one otherwise), and between
// chapters the end menu's entry leads on.
//
// Chapters from the third wait for their release, three days apart. The
// player waits for them as a real one does: the connectivity manager's server
// time moves three days on as each chapter starts, so when its end menu opens
// the next chapter's moment has passed. The end menu unlocks a chapter from
// the fourth on; the third it leaves to the main menu, where its entry is
// tapped once to unlock and once to play.
//
// Stretches where nothing is due are skipped in one step, as headless script
// runs skip them.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneTree.h"
#include "platform/dates/DateTime.h"

namespace game {
class InternetManager;
}

namespace booktest {

// Answer positions by scene name ("scene_20" -> 1); choices not named take the first answer.
using DecisionPath = std::map<std::string, int>;

struct PlayedBook {
  std::vector<std::string> scenes;  // story scenes in the order they opened
  std::vector<int> chapters;        // the chapter number of each, in the same order
  bool reachedTheEnd = false;       // the end menu with the cursor on the End entry
  std::string stuck;                // why the player stopped early, if it did
  long frames = 0;                  // frames run one by one
  long skipped = 0;                 // frames skipped as idle
  std::vector<std::string> errors;  // error-level log lines, but the cursor's word for a chapter's end
};

class BookPlayer {
 public:
  static constexpr float kStep = 1.0F / 60.0F;
  // Monday 5 August 2019, 14:03:00: the first trusted time the game sees.
  static inline const platform::Moment kFirstDay = *platform::ParseStoredMoment("08/05/2019 14:03:00");

  explicit BookPlayer(const std::filesystem::path& content, const std::string& language = "_usa");
  ~BookPlayer();
  BookPlayer(const BookPlayer&) = delete;
  BookPlayer& operator=(const BookPlayer&) = delete;

  // From a fresh start to the end of the book, or until the player is stuck
  // (nothing to tap for 30 s of game time) or a million frames have run.
  PlayedBook Play(const DecisionPath& path);

  engine::PreferenceStore& Prefs() { return *prefs_; }
  engine::SceneTree& Tree() { return *tree_; }

 private:
  bool TapWhatShows(const DecisionPath& path, PlayedBook& played);
  bool Tap(const std::string& path);
  bool Shown(const std::string& path);
  bool LeadOn();

  engine::Log log_;
  std::shared_ptr<engine::MemoryLogSink> sink_ = std::make_shared<engine::MemoryLogSink>();
  engine::ResourceLoader resources_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::PreferenceStore> prefs_;
  std::unique_ptr<engine::SceneTree> tree_;
  game::InternetManager* internet_ = nullptr;
  int releasedUpTo_ = 0;  // the chapter whose play has moved the clock last
};

}  // namespace booktest
