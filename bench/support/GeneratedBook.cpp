#include "support/GeneratedBook.h"

#include <cctype>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace bench {

namespace fs = std::filesystem;

namespace {

// Actors of the bundled cast, so that a book played on the bundled stage shows their looks and faces.
constexpr const char* kSpeakers[] = {"Me", "Ana", "Steven", "Pedro", "Narator"};
constexpr const char* kEmotions[] = {"Neutral", "Joy", "Surprise", "Sadness"};
constexpr const char* kLineActions[] = {"SoundOn_DoorNock", "ChangeClothes_Party", "LightRoom_Off", "LightRoom_On",
                                        "ChangeHairstyle_Party", "SoundOff_DoorNock"};
constexpr int kAnswers = 3;
constexpr int kLinesPerReply = 3;
constexpr int kLinesPerPlainItem = 3;

// Scene numbers start here, so that no scene bears a name the branching
// rules look up ("scene_20" to "scene_146"): every rule then takes its
// default. The one default that is not the first scene opens chapter "12"
// at its third scene (its first two are the branches after "scene_62").
constexpr int kFirstSceneNumber = 1000;
constexpr int kChapterOpeningLater = 12;
constexpr int kScenesSkippedAtItsOpening = 2;

std::string Line(const char* tag, int n, bool withAction) {
  const char* speaker = kSpeakers[n % 5];
  std::string line = std::string("    <") + tag + " actor=\"" + speaker + "\" emotion=\"" +
                     (speaker == std::string("Narator") ? "Neutral" : kEmotions[n % 4]) + "\"";
  if (withAction) line += std::string(" action=\"") + kLineActions[n % 6] + "\"";
  return line + ">Line " + std::to_string(n) + ": I met Anna at the gym, and **** said hello... twice.</" + tag +
         ">\n";
}

// The branch records of a scene's answers: answer j records targets[j % size].
std::string Scene(const BookShape& shape, int sceneIndex, const std::vector<std::string>& targets) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<scene>\n";
  const int items = shape.plainItemsPerScene + shape.choicesPerScene;
  const int choiceEvery = shape.choicesPerScene > 0 ? items / shape.choicesPerScene : items + 1;
  int n = sceneIndex * 100;
  for (int item = 0; item < items; ++item, n += 3) {
    if (shape.choicesPerScene > 0 && item % choiceEvery == choiceEvery - 1) {
      xml += "  <storyItem type=\"Choices\">\n" + Line("question", n, false);
      for (int reply = 0; reply < kAnswers; ++reply) {
        xml += "   <storyItem type=\"Response\" index=\"" + std::to_string(reply) + "\">\n";
        for (int line = 0; line < kLinesPerReply; ++line) xml += Line("line", n + reply + line, line == 0);
        xml += "   </storyItem>\n";
      }
      for (int answer = 0; answer < kAnswers; ++answer)
        xml += "    <answer tex=\"Color_Red\" idResponse=\"" + std::to_string(answer) + "\" action=\"NextScene_" +
               targets[static_cast<std::size_t>(answer) % targets.size()] + "\">Answer " + std::to_string(answer) +
               "</answer>\n";
      xml += "  </storyItem>\n";
    } else {
      xml += std::string("  <storyItem type=\"") + (item % 2 ? "StoryLine" : "Narator") + "\">\n";
      for (int line = 0; line < kLinesPerPlainItem; ++line) xml += Line("line", n + line, line != 1);
      xml += "  </storyItem>\n";
    }
  }
  return xml + "  <storyItem type=\"TheEnd\"/>\n</scene>\n";
}

}  // namespace

GeneratedBook GenerateBook(const BookShape& shape) {
  GeneratedBook book;
  const long long linesPerScene = static_cast<long long>(shape.plainItemsPerScene) * kLinesPerPlainItem +
                                  static_cast<long long>(shape.choicesPerScene) * (1 + kLinesPerReply);
  std::string& xml = book.bookXml;
  xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<StoryBook>\n";
  int number = kFirstSceneNumber;
  for (int chapter = 1; chapter <= shape.chapters; ++chapter) {
    const std::string chapterName = std::to_string(chapter);
    xml += "  <chapter name=\"" + chapterName + "\" state=\"" + (chapter == 1 ? "Unlock" : "Lock") + "\">\n";
    // Chapters end in two to four variants of one scene number.
    const int variants = 2 + chapter % 3;
    const int plain = shape.scenesPerChapter - variants;
    const std::string variantBase = std::to_string(number + plain);
    // The first scene of the next chapter is no scene of this one.
    const std::string nextChapter = std::to_string(number + plain + 1);
    std::vector<std::string> chooseVariant;
    for (int v = 0; v < variants; ++v) chooseVariant.push_back(variantBase + static_cast<char>('a' + v));
    for (int i = 0; i < shape.scenesPerChapter; ++i) {
      std::string name = "scene_" + std::to_string(number);
      std::vector<std::string> targets;
      if (i >= plain) {
        name = "scene_" + chooseVariant[static_cast<std::size_t>(i - plain)];
        targets = {nextChapter};
      } else {
        ++number;
        // The next plain scene; after the last one, a variant.
        targets = i + 1 < plain ? std::vector<std::string>{std::to_string(number)} : chooseVariant;
      }
      xml += "    <scene name=\"" + name + "\" numOfCharacter=\"" + std::to_string(1 + i % 4) + "\"/>\n";
      book.scenes.push_back({chapterName, name, Scene(shape, static_cast<int>(book.scenes.size()), targets)});
    }
    ++number;
    xml += "  </chapter>\n";
    // The plain scenes from the chapter's opening, then one variant.
    long long walked = plain + 1;
    if (chapter == kChapterOpeningLater) walked -= kScenesSkippedAtItsOpening;
    book.scenesPerWalk += walked;
    book.linesPerWalk += walked * linesPerScene;
  }
  xml += "  <chapter name=\"" + std::to_string(shape.chapters + 1) + "\" state=\"End\"/>\n";
  xml += "  <chapter name=\"Other game\" state=\"Promotion\"><linkgp url=\"https://play.example/x\"/>"
         "<linkios url=\"https://apps.example/x\"/></chapter>\n";
  for (const char* actor : kSpeakers) {
    std::string sheet = "actor_" + std::string(actor);
    for (char& c : sheet) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    xml += std::string("  <actor name=\"") + actor + "\" texture=\"" + sheet + "\"/>\n";
  }
  xml += "</StoryBook>\n";
  return book;
}

void WriteBook(const GeneratedBook& book, const fs::path& root, const std::string& language) {
  fs::create_directories(root / "XML");
  std::ofstream(root / "XML" / "StoryBook.xml", std::ios::binary) << book.bookXml;
  for (const GeneratedScene& scene : book.scenes) {
    const fs::path folder = root / "XML" / scene.chapter / language;
    fs::create_directories(folder);
    std::ofstream(folder / (scene.name + ".xml"), std::ios::binary) << scene.xml;
  }
}

ScratchFolder::ScratchFolder(const std::string& name)
    : path_(fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
  fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace bench
