#pragma once
// A saved game replayed against a content version: the book built as the
// main menu builds it from the store (on a copy in memory), the reading
// position restored, and what no longer fits the book said: a position
// past the book, its chapter or its scene; saved chapter states of chapters
// that do not exist or that are no state; branch records of scenes that no
// longer exist or that name such scenes. From the saved position the
// explorer then plays on with the stored records, to say whether the story
// still goes on from there to its end.

#include <filesystem>
#include <string>
#include <vector>

#include "devtools/explore/Exploration.h"
#include "engine/prefs/PreferenceStore.h"

namespace devtools {

struct SaveReport {
  std::string position;  // "chapter 1, scene_2 (scene position 1), item 0, line 0"
  bool atEnd = false;    // the position is the end of the story
  bool playable = false;  // the position leads to a scene that plays
  std::vector<std::string> findings;
  std::size_t playthroughs = 0;  // from the saved position on
  std::size_t completed = 0;

  bool Clean() const { return findings.empty() && (playable || atEnd); }
};

// content must be a readable content folder whose book reads.
SaveReport ReplaySave(const std::filesystem::path& content, const std::vector<engine::PreferenceEntry>& stored,
                      std::size_t limit = 100'000);

}  // namespace devtools
