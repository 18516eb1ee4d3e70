#pragma once
// A large story written to a folder for the benchmarks: a book of numbered
// chapters whose scenes hold narration, dialogue and choices with replies,
// branch records on the answers, staging actions on the lines, and variant
// scenes that end each chapter. Actors, sounds and outfits are the bundled
// content's, so the same book also plays through the engine.

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct BookShape {
  int chapters = 30;
  int scenesPerChapter = 10;
  int plainItemsPerScene = 18;   // three lines each
  int choicesPerScene = 4;       // a question, three answers, three replies of three lines
  // Every answer of every scene branches to the chapter's variants, so a walk
  // that follows the answers skips scenes and, once in a variant, stays among
  // them. With playableWalk the answers keep to the next scene until the last
  // plain one, whose answers pick the variant, and a variant's answers end
  // the chapter: a player who always takes an answer reads every plain scene
  // and one variant of each chapter, to the end of the book.
  bool playableWalk = false;
};

struct GeneratedScene {
  std::string chapter;  // "1", "2", ...
  std::string name;     // "scene_7", "scene_9b", ...
  std::string xml;
};

struct GeneratedBook {
  std::string bookXml;
  std::vector<GeneratedScene> scenes;
  // Lines one walk shows: every line of the plain items, each question and one reply.
  long long linesPerWalk = 0;
};

GeneratedBook GenerateBook(const BookShape& shape = {});

// Writes XML/StoryBook.xml and XML/<chapter>/<language>/<scene>.xml under root.
void WriteBook(const GeneratedBook& book, const std::filesystem::path& root, const std::string& language = "_usa");

// A fresh folder under the temporary directory, removed with the object.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace bench
