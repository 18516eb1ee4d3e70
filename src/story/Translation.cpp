/*
 * Works out which playable chapters have a scene file in a language and words their numbers as
 * ranges.
 */
#include "story/Translation.h"

#include <algorithm>

#include "engine/resources/ResourceLoader.h"
#include "story/StoryBook.h"

namespace game {

// Stretches each run while the next number is exactly one higher, so the list must be rising: 2,
// 3, 7 gives "2-3, 7".
std::string StoryTranslation::Ranges() const {
  std::string out;
  for (std::size_t i = 0; i < chapters.size();) {
    std::size_t last = i;
    while (last + 1 < chapters.size() && chapters[last + 1] == chapters[last] + 1) ++last;
    if (!out.empty()) out += ", ";
    out += std::to_string(chapters[i]);
    if (last > i) out += "-" + std::to_string(chapters[last]);
    i = last + 1;
  }
  return out;
}

StoryTranslation TranslationOf(const StoryBook& book, const engine::ResourceLoader& resources, std::string_view language) {
  StoryTranslation translation;
  // Raised to 0 first, because a negative count would turn into a huge size in the cast; the
  // list's size then keeps the index below in range.
  const std::size_t playable =
      std::min(book.listChapter.size(), static_cast<std::size_t>(std::max(book.numberOfStoryChapter, 0)));
  translation.playable = static_cast<int>(playable);
  for (std::size_t position = 0; position < playable; ++position) {
    const StoryChapter& chapter = book.listChapter[position];
    const std::string folder = "XML/" + chapter.name + "/" + std::string(language);
    // A chapter not translated at all has no folder: one look instead of one for each of its scenes.
    if (!resources.Exists(folder)) continue;
    for (const StoryScene& scene : chapter.listStoryScene) {
      const std::string path = folder + "/" + scene.nameScene;
      if (resources.Resolve(path, engine::ResourceLoader::kTextExtensions)) {
        // Position 0 is stored as chapter 1. Leaving the loop here keeps one entry per chapter,
        // which Complete() needs when it compares sizes.
        translation.chapters.push_back(static_cast<int>(position) + 1);
        break;
      }
    }
  }
  return translation;
}

}  // namespace game
