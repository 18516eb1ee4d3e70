// The bundled book as a finished whole: its shape is the layout's (chapters,
// states, the End and promotion entries, the final scenes the reader marks),
// every scene file of every language reads through the game's reader without
// an error-level log line and keeps the items, answers and branch records of
// its "_usa" file, numOfCharacter counts each scene's actors, and a language
// with only some chapters says which. What the content checker finds (every
// actor, face, outfit, hairstyle, sound, music track, background and
// animation a scene names) is asserted by tests/content.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "progress/GlobalVariables.h"
#include "story/Parser.h"
#include "story/StoryBook.h"
#include "story/Translation.h"

namespace {

namespace fs = std::filesystem;
using game::GlobalVariables;

const fs::path kContent = fs::path(SG_SOURCE_DIR) / "content";

class FinishedBook : public ::testing::Test {
 protected:
  FinishedBook() : prefs_(engine::PreferenceStore::InMemory(log_)), resources_(kContent) {
    log_.AddSink(sink_);
    GlobalVariables::ResetForTests();
    GlobalVariables::Attach({log_, *prefs_, resources_});
    GlobalVariables::strMyLanguage = "_usa";
    GlobalVariables::storyBook = std::make_unique<game::StoryBook>();
    game::Parser::ReadXMLBook();
  }
  ~FinishedBook() override {
    GlobalVariables::storyBook.reset();
    GlobalVariables::Detach();
    GlobalVariables::ResetForTests();
  }
  game::StoryBook& Book() { return *GlobalVariables::storyBook; }
  // The languages of the content: the folders under the first chapter's.
  static std::vector<std::string> Languages() {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(kContent / "XML/1")) found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
  }
  std::string Errors() const {
    std::string all;
    for (const auto& line : sink_->Lines())
      if (line.level == engine::LogLevel::Error) all += line.text + "\n";
    return all;
  }

  engine::Log log_;
  std::shared_ptr<engine::MemoryLogSink> sink_ = std::make_shared<engine::MemoryLogSink>(engine::LogLevel::Warning);
  std::unique_ptr<engine::PreferenceStore> prefs_;
  engine::ResourceLoader resources_;
};

// What the layout's book table says, chapter by chapter: the state of the file, the scenes, and which of them
// the reader's marking rule makes final (the scene_25b case in chapter 4, the "d" endings of 19 and 20).
TEST_F(FinishedBook, TheBookHasTheLayoutsChaptersStatesAndFinalScenes) {
  struct Chapter {
    const char* name;
    const char* state;
    std::size_t scenes;
    const char* finals;  // the final scenes, by suffix
  };
  const Chapter chapters[] = {
      {"1", "Unlock", 6, "5"},          {"2", "Unlock", 6, "11"},           {"3", "Lock", 13, "22a 22b"},
      {"4", "Lock", 6, "23a 25b"},      {"5", "Lock", 19, "41"},            {"6", "Lock", 15, "47a 47b 47c"},
      {"7", "Lock", 12, "55"},          {"8", "Lock", 4, "57a 57b 57c"},    {"9", "Lock", 12, "61a 61b 61c"},
      {"10", "Lock", 14, "73"},         {"11", "Lock", 11, "84"},           {"12", "Lock", 9, "90a 90b 90c"},
      {"13", "Lock", 18, "99"},         {"14", "Lock", 14, "108"},          {"15", "Lock", 8, "114"},
      {"16", "Lock", 12, "119a 119b 119c"}, {"17", "Lock", 13, "126a 126b 126c"},
      {"18", "Lock", 17, "133a 133b 133c"}, {"19", "Lock", 15, "140a 140b 140c 140d"},
      {"20", "Lock", 26, "148a 148b 148c 148d"}, {"21", "Lock", 10, "155"},
      {"22", "End", 0, ""},             {"orchid", "Promotion", 0, ""},
  };
  const std::map<std::string, game::ChapterStatus> states = {{"Unlock", game::ChapterStatus::Unlock},
                                                             {"Lock", game::ChapterStatus::Lock},
                                                             {"End", game::ChapterStatus::End},
                                                             {"Promotion", game::ChapterStatus::Promotion}};
  EXPECT_EQ(Errors(), "");
  EXPECT_EQ(Book().numberOfStoryChapter, 21);
  ASSERT_EQ(Book().listChapter.size(), std::size(chapters));
  std::size_t total = 0;
  for (std::size_t c = 0; c < std::size(chapters); ++c) {
    const game::StoryChapter& chapter = Book().listChapter[c];
    SCOPED_TRACE("chapter " + chapter.name);
    EXPECT_EQ(chapter.name, chapters[c].name);
    EXPECT_EQ(chapter.state, states.at(chapters[c].state));
    ASSERT_EQ(chapter.listStoryScene.size(), chapters[c].scenes);
    std::set<std::string> finals;
    std::istringstream words(chapters[c].finals);
    for (std::string word; words >> word;) finals.insert("scene_" + word);
    for (const game::StoryScene& scene : chapter.listStoryScene)
      EXPECT_EQ(scene.isLast, finals.count(scene.nameScene) == 1) << scene.nameScene;
    total += chapter.listStoryScene.size();
  }
  EXPECT_EQ(total, 260U);
  EXPECT_FALSE(Book().listChapter.back().linkgp.empty());
  EXPECT_FALSE(Book().listChapter.back().linkios.empty());
  EXPECT_EQ(Book().dicActorsData.size(), 13U);
}

// Every file of every language, read by the game's reader: nothing is reported at error level, and each
// translation keeps its "_usa" file's items, their kinds, the answers and the replies they lead to, and the
// branch records each item writes.
TEST_F(FinishedBook, EverySceneOfEveryLanguageReadsCleanlyAndKeepsTheShapeOfItsUsaFile) {
  // The shape of a read scene, one row per item, and the branch records of every line and answer.
  auto shape = [](const game::StoryScene& scene) {
    std::vector<std::string> rows;
    auto records = [](const std::vector<game::ActionStory>& actions) {
      std::string out;
      for (const auto& call : actions)
        if (call.function && call.function->starts_with("NextScene"))
          for (const std::string& p : call.listParameter) out += " " + *call.function + "_" + p;
      return out;
    };
    for (const auto& item : scene.listStoryItems) {
      std::string row = std::to_string(static_cast<int>(item->type)) + ":";
      if (const auto* lines = item->As<game::StoryLine>()) {
        row += std::to_string(lines->listLines.size());
        for (const auto& line : lines->listLines) row += records(line.actions);
      }
      if (const auto* choice = item->As<game::Choices>()) {
        row += " answers";
        for (const auto& answer : choice->listAnswers) row += " " + std::to_string(answer.idResponse) + records(answer.actions);
        for (const auto& reply : choice->listResponses) {
          row += " | " + std::to_string(reply.listLines.size());
          for (const auto& line : reply.listLines) row += records(line.actions);
        }
      }
      rows.push_back(row);
    }
    return rows;
  };
  std::map<std::string, std::vector<std::string>> usa;
  int files = 0;
  std::vector<std::string> languages = Languages();
  std::stable_partition(languages.begin(), languages.end(), [](const std::string& l) { return l == "_usa"; });
  for (const std::string& language : languages) {
    GlobalVariables::strMyLanguage = language;
    for (game::StoryChapter& chapter : Book().listChapter)
      for (game::StoryScene& scene : chapter.listStoryScene) {
        if (!fs::exists(kContent / "XML" / chapter.name / language / (scene.nameScene + ".xml"))) continue;
        sink_->Clear();
        scene.listStoryItems.clear();
        game::Parser::ReadXMLScene(scene);
        ++files;
        const std::string where = language + "/" + scene.nameScene;
        EXPECT_EQ(Errors(), "") << where;
        EXPECT_FALSE(scene.listStoryItems.empty()) << where;
        if (language == "_usa")
          usa[scene.nameScene] = shape(scene);
        else
          EXPECT_EQ(shape(scene), usa[scene.nameScene]) << where;
      }
  }
  EXPECT_EQ(usa.size(), 260U);
  EXPECT_EQ(files, 260 * 2 + 25 * 14) << "every scene in \"_usa\" and \"_ar\", chapters 1-3 in the other 14";
}

// numOfCharacter: the actors of the scene other than the narrators.
TEST_F(FinishedBook, NumOfCharacterCountsTheActorsOfEachScene) {
  for (game::StoryChapter& chapter : Book().listChapter)
    for (game::StoryScene& scene : chapter.listStoryScene) {
      game::Parser::ReadXMLScene(scene);
      std::set<std::string> actors;
      auto add = [&](const game::Line& line) {
        if (line.actor.find("Narator") == std::string::npos) actors.insert(line.actor);
      };
      for (const auto& item : scene.listStoryItems) {
        if (const auto* lines = item->As<game::StoryLine>())
          for (const auto& line : lines->listLines) add(line);
        if (const auto* choice = item->As<game::Choices>()) {
          add(*choice->question);
          for (const auto& reply : choice->listResponses)
            for (const auto& line : reply.listLines) add(line);
        }
      }
      EXPECT_EQ(scene.numOfCharacter, static_cast<int>(actors.size())) << scene.nameScene;
    }
}

// The developer panel jumps to these story items (its item map); the scenes have as many.
TEST_F(FinishedBook, TheScenesOfTheDeveloperPanelsItemMapHaveItsNumberOfItems) {
  const std::map<std::string, std::size_t> items = {
      {"17", 9},   {"32", 12},  {"55", 11},  {"62", 6},   {"63c", 10},  {"70", 7},    {"84", 3},   {"89", 4},
      {"90a", 6},  {"90b", 4},  {"90c", 4},  {"91a", 7},  {"91b", 3},   {"91c", 3},   {"92a", 4},  {"92b", 4},
      {"92c", 4},  {"93a", 5},  {"93b", 5},  {"93c", 5},  {"94", 7},    {"95a", 4},   {"95b", 4},  {"95c", 4},
      {"99", 4},   {"104", 3},  {"108", 3},  {"111", 5},  {"114", 9},   {"116", 6},   {"118", 13}, {"120", 6},
      {"121", 3},  {"125", 5},  {"126a", 7}, {"126c", 7}, {"127", 10},  {"133c", 10}, {"134", 12}, {"140", 5},
      {"148a", 3}, {"148d", 3}, {"155", 3}};
  std::size_t found = 0;
  for (game::StoryChapter& chapter : Book().listChapter)
    for (game::StoryScene& scene : chapter.listStoryScene) {
      const auto wanted = items.find(scene.nameScene.substr(6));
      if (wanted == items.end()) continue;
      ++found;
      game::Parser::ReadXMLScene(scene);
      EXPECT_EQ(scene.listStoryItems.size(), wanted->second) << scene.nameScene;
    }
  EXPECT_EQ(found, items.size());
}

// A language with chapters 1-3 only: its later scenes come from "_usa", one warning each, and the language
// screens can say how far it goes.
TEST_F(FinishedBook, APartialTranslationFallsBackToUsaSceneBySceneAndSaysWhichChaptersItHas) {
  GlobalVariables::strMyLanguage = "_de";
  game::StoryScene& scene = Book().listChapter[4].listStoryScene[0];  // scene_26, chapter 5
  game::Parser::ReadXMLScene(scene);
  scene.listStoryItems.clear();
  game::Parser::ReadXMLScene(scene);  // again, as after a language change: the warning is not repeated
  EXPECT_EQ(Errors(), "");
  ASSERT_FALSE(scene.listStoryItems.empty());
  int warnings = 0;
  for (const auto& line : sink_->Lines())
    warnings += line.level == engine::LogLevel::Warning && line.text.find("XML/5/_de/scene_26") != std::string::npos &&
                line.text.find("XML/5/_usa/scene_26") != std::string::npos;
  EXPECT_EQ(warnings, 1);

  for (const std::string& language : Languages()) {
    const game::StoryTranslation translation = game::TranslationOf(Book(), resources_, language);
    EXPECT_EQ(translation.playable, 21);
    const bool whole = language == "_usa" || language == "_ar";
    EXPECT_EQ(translation.Complete(), whole) << language;
    EXPECT_EQ(translation.Ranges(), whole ? "1-21" : "1-3") << language;
  }
  EXPECT_EQ(game::TranslationOf(Book(), resources_, "_xx").Ranges(), "");
}

}  // namespace
