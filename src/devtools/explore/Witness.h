#pragma once
// A witness path for a jump: a decision path that really reaches a scene,
// found with the explorer, and what that path leaves in the store when the
// scene starts (its branch records and "Finished_" keys). Writing those and
// the cursor makes the state after a jump one a player could have: every
// later branch rule finds the records it would find after playing there.
//
// The search starts from the store's own records, so records left by
// earlier plays count as they would for the player, and the path found is
// valid for that store.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/explore/DecisionWalk.h"
#include "engine/prefs/PreferenceStore.h"

namespace devtools {

class ErrorCollector;

struct Witness {
  std::string scene;
  CursorPosition position;  // the scene's chapter and position, item 0, line 0, no answer
  std::vector<engine::PreferenceEntry> writes;  // the path's records and "Finished_" keys, final values
  std::string path;                 // "scene_20=21a, scene_22a=23c": the decisions taken
  std::vector<std::string> route;   // every scene played before the scene
};

struct WitnessSearch {
  std::optional<Witness> witness;
  std::string reason;  // why there is none
};

// Searches the book held by GlobalVariables, with the attached store (a
// session's in-memory copy: the walk writes records as it goes). preferred
// 'a'-'d': at every decision the values whose letter it is are tried first
// (a value's letter is the last letter of the record it writes, or for a
// record without one such as "Check2", the letter of its answer's position,
// the first answer being 'a'); the other values follow in answer order.
WitnessSearch FindWitness(ErrorCollector& errors, std::string_view sceneName, std::optional<char> preferred = {},
                          std::size_t limit = DecisionWalk::kDefaultLimit);

// The same with a session of its own over content and the store's entries;
// the story state attached before (the game's own) is left as it was.
WitnessSearch FindWitnessFor(const std::filesystem::path& content, const std::vector<engine::PreferenceEntry>& stored,
                             std::string_view sceneName, std::optional<char> preferred = {});

// Writes the witness's keys and the reading position into store and saves
// it. False, with the store's reason in problem, when the save fails.
bool ApplyWitness(engine::PreferenceStore& store, const Witness& witness, std::string& problem);

}  // namespace devtools
