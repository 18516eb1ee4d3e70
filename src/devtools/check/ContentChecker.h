#pragma once
// Reads the whole content the way the game does and reports what would go
// wrong when someone plays into it: the book; every scene file of every
// language (a folder under XML/<chapter>/), read with the game's reader;
// every line's actor, face, emotion and action calls against the
// vocabularies and the stage that plays them; the records that name no
// scene; each translation's shape against "_usa"; lines that overflow the
// bubble once wrapped and shaped; the language files' sixty texts; and the
// engine scenes that stage the story.
//
// Translations: a scene missing in a language falls back to "_usa" in the
// game. A chapter whose folder a language has, with at least one scene file
// in it, counts as translated, and every scene it misses there is a gap; a
// language's gaps are one finding, listing them all. A chapter a language
// has no scene file of at all is not translated yet, which is no finding.

#include <filesystem>
#include <string>
#include <vector>

#include "devtools/check/Finding.h"

namespace devtools {

struct CheckOptions {
  // The name put in for "****" when a line is measured against the bubble.
  std::string playerName = "Player";
};

// Findings sorted by file and line. content must be a content folder
// (ContentFolderProblem is empty).
std::vector<Finding> CheckContent(const std::filesystem::path& content, const CheckOptions& options = {});

}  // namespace devtools
