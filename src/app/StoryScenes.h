#pragma once
// "storygame run --scene NAME" for a scene of the story: the name is looked
// up in the book, and the reading cursor is put on it before its engine
// scene opens, so that the story driver plays that scene and not the one
// the saved progress points at.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {
class ResourceLoader;
}

namespace game {
class StoryBook;
}

namespace app {

struct BookPosition {
  std::int32_t chapter = 0;  // position in listChapter
  std::int32_t scene = 0;    // position in that chapter's listStoryScene
};

std::optional<BookPosition> FindStoryScene(const game::StoryBook& book, std::string_view name);

// Whether the content's book file names the scene. Reads the book with a
// store in memory and a log of its own, before the run has opened anything;
// the story state is left as it was found (nothing attached, no book).
bool BookHasScene(const engine::ResourceLoader& resources, std::string_view name);

// What the start scene does before it opens the cursor's scene (the book
// built from the attached store, the language passed on), with the cursor
// then put at the start of the named scene. False when the book has no such
// scene.
bool PrepareStoryScene(std::string_view name);

}  // namespace app
