#pragma once
// How far a language's own scene files go. A scene without a file in the
// player's language is read from "_usa" (with one warning per scene), so a
// partial translation never stops the story; this says which chapters a
// language really has, so that the language screens can mark a language
// whose story is partial ("Chapters 1-3") before the player chooses it.
//
// A chapter counts as translated when at least one of its scenes has a file
// in the language, as the content checker counts it.

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ResourceLoader;
}

namespace game {

class StoryBook;

struct StoryTranslation {
  std::vector<int> chapters;  // numbers of the playable chapters translated, rising
  int playable = 0;           // the book's playable chapters

  bool Complete() const { return static_cast<int>(chapters.size()) == playable; }
  // The translated chapters as a reader says them: "1-3", "1-3, 5", "" for none.
  std::string Ranges() const;
};

// Looks a chapter's scenes up through the resource loader until one has a
// file in the language (mostly the first); nothing is read.
StoryTranslation TranslationOf(const StoryBook& book, const engine::ResourceLoader& resources, std::string_view language);

}  // namespace game
