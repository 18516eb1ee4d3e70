#include "support/GeneratedBook.h"

#include <array>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace bench {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSpeakers[] = {"Me", "Ana", "Steven", "Mark", "Narator"};
constexpr const char* kEmotions[] = {"Neutral", "Joy", "Surprise", "Sadness"};
constexpr const char* kLineActions[] = {"SoundOn_DoorNock", "ChangeClothes_Party", "LightRoom_Off", "LightRoom_On",
                                        "ChangeHairstyle_Party", "SoundOff_DoorNock"};

std::string Line(const char* tag, int n, bool withAction) {
  const char* speaker = kSpeakers[n % 5];
  std::string line = std::string("    <") + tag + " actor=\"" + speaker + "\" emotion=\"" +
                     (speaker == std::string("Narator") ? "Neutral" : kEmotions[n % 4]) + "\"";
  if (withAction) line += std::string(" action=\"") + kLineActions[n % 6] + "\"";
  return line + ">Line " + std::to_string(n) + ": I met Anna at the gym, and **** said hello... twice.</" + tag +
         ">\n";
}

// What each of the three answers records as the next scene (a scene name without "scene_").
using AnswerTargets = std::array<std::string, 3>;

AnswerTargets Variants(const std::string& base) { return {base + "a", base + "b", base + "c"}; }

std::string Scene(const BookShape& shape, int sceneNumber, const AnswerTargets& targets, long long& lines) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<scene>\n";
  const int items = shape.plainItemsPerScene + shape.choicesPerScene;
  const int choiceEvery = shape.choicesPerScene > 0 ? items / shape.choicesPerScene : items + 1;
  int n = sceneNumber * 100;
  for (int item = 0; item < items; ++item, n += 3) {
    if (shape.choicesPerScene > 0 && item % choiceEvery == choiceEvery - 1) {
      xml += "  <storyItem type=\"Choices\">\n" + Line("question", n, false);
      for (int reply = 0; reply < 3; ++reply) {
        xml += "   <storyItem type=\"Response\" index=\"" + std::to_string(reply) + "\">\n";
        for (int line = 0; line < 3; ++line) xml += Line("line", n + reply + line, line == 0);
        xml += "   </storyItem>\n";
      }
      for (int answer = 0; answer < 3; ++answer)
        xml += "    <answer tex=\"Color_Red\" idResponse=\"" + std::to_string(answer) + "\" action=\"NextScene_" +
               targets[static_cast<std::size_t>(answer)] + "\">Answer " + std::to_string(answer) + "</answer>\n";
      xml += "  </storyItem>\n";
      lines += 1 + 3;
    } else {
      xml += std::string("  <storyItem type=\"") + (item % 2 ? "StoryLine" : "Narator") + "\">\n";
      for (int line = 0; line < 3; ++line) xml += Line("line", n + line, line != 1);
      xml += "  </storyItem>\n";
      lines += 3;
    }
  }
  return xml + "  <storyItem type=\"TheEnd\"/>\n</scene>\n";
}

}  // namespace

GeneratedBook GenerateBook(const BookShape& shape) {
  GeneratedBook book;
  std::string& xml = book.bookXml;
  xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<StoryBook>\n";
  int number = 1;
  for (int chapter = 1; chapter <= shape.chapters; ++chapter) {
    const std::string chapterName = std::to_string(chapter);
    xml += "  <chapter name=\"" + chapterName + "\" state=\"" + (chapter == 1 ? "Unlock" : "Lock") + "\">\n";
    // Chapters end in two to four variants of one scene number.
    const int variants = 2 + chapter % 3;
    const int plain = shape.scenesPerChapter - variants;
    const std::string variantBase = "scene_" + std::to_string(number + plain);
    for (int i = 0; i < shape.scenesPerChapter; ++i) {
      std::string name = "scene_" + std::to_string(number);
      if (i >= plain) name = variantBase + static_cast<char>('a' + (i - plain));
      else ++number;
      AnswerTargets targets = Variants(variantBase.substr(6));
      if (shape.playableWalk && i < plain - 1) targets.fill(std::to_string(number));  // the next plain scene
      if (shape.playableWalk && i >= plain) targets.fill("end");                     // names no scene
      xml += "    <scene name=\"" + name + "\" numOfCharacter=\"" + std::to_string(1 + i % 4) + "\"/>\n";
      book.scenes.push_back({chapterName, name, Scene(shape, static_cast<int>(book.scenes.size()), targets,
                                                      book.linesPerWalk)});
    }
    ++number;
    xml += "  </chapter>\n";
  }
  xml += "  <chapter name=\"" + std::to_string(shape.chapters + 1) + "\" state=\"End\"/>\n";
  xml += "  <chapter name=\"Other game\" state=\"Promotion\"><linkgp url=\"https://play.example/x\"/>"
         "<linkios url=\"https://apps.example/x\"/></chapter>\n";
  for (const char* actor : kSpeakers)
    xml += std::string("  <actor name=\"") + actor + "\" texture=\"" +
           (actor == std::string("Narator") ? "actor_narator" : "actor_0") + "\"/>\n";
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
