#pragma once
// A large story written to a folder for the benchmarks: a book of numbered
// chapters whose scenes hold narration, dialogue and choices with replies,
// branch records on the answers, staging actions on the lines, and variant
// scenes that end each chapter. Actors, sounds and outfits are the bundled
// content's, so the same book also plays through the engine.
//
// The branch records lay out one path through each chapter: the plain
// scenes in order (their answers record the next plain scene), the last
// plain scene's answers choose one of the chapter's variants, and a
// variant's answers record a scene of the next chapter, which ends this one.

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct BookShape {
  int chapters = 30;
  int scenesPerChapter = 10;
  int plainItemsPerScene = 24;   // three lines each
  int choicesPerScene = 4;       // a question, three answers, three replies of three lines
};

struct GeneratedScene {
  std::string chapter;  // "1", "2", ...
  std::string name;     // "scene_1007", "scene_1009b", ...
  std::string xml;
};

struct GeneratedBook {
  std::string bookXml;
  std::vector<GeneratedScene> scenes;
  // What one walk of the whole book through its branch records shows,
  // whichever answers it picks: the scenes it plays, and every line of their
  // plain items, each question and one reply per choice.
  long long scenesPerWalk = 0;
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
