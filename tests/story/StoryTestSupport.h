#pragma once
// Test support for the story core: in-memory services, a read context over
// them (also attached to GlobalVariables for the code that reaches the story
// state), fixture content folders, exact log checks, and small builders for
// books made in code.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "progress/GlobalVariables.h"
#include "story/Parser.h"
#include "story/ReadContext.h"
#include "story/StoryBook.h"

namespace game::testing {

inline std::filesystem::path FixtureRoot(std::string_view folder) {
  return std::filesystem::path(SG_SOURCE_DIR) / "tests" / folder;
}

class StoryTest : public ::testing::Test {
 protected:
  StoryTest() : prefs_(engine::PreferenceStore::InMemory(log_)) {
    log_.AddSink(sink_);
    UseContent(FixtureRoot("story/fixtures/scenes"));
    GlobalVariables::ResetForTests();
    GlobalVariables::strMyLanguage = "_usa";
  }
  ~StoryTest() override {
    GlobalVariables::Detach();
    GlobalVariables::ResetForTests();
  }

  // Reads content from another folder from now on.
  void UseContent(const std::filesystem::path& root) {
    resources_ = std::make_unique<engine::ResourceLoader>(root);
    GlobalVariables::Attach({log_, *prefs_, *resources_});
  }

  // The readers' context over this test's services, reading in language;
  // saved chapter states come from this test's store, as in the game.
  ReadContext Context(std::string_view language = "_usa") {
    return ReadContext{log_, *resources_, language, &GlobalVariables::GetChapterStatus, &reportedFallbacks_};
  }

  // Lines logged at that level whose whole text is text.
  int CountLogged(engine::LogLevel level, std::string_view text) const {
    const auto& lines = sink_->Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const engine::LogLine& line) {
      return line.level == level && line.text == text;
    }));
  }
  bool Logged(engine::LogLevel level, std::string_view text) const { return CountLogged(level, text) > 0; }
  int ErrorCount() const {
    const auto& lines = sink_->Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const engine::LogLine& line) {
      return line.level == engine::LogLevel::Error;
    }));
  }
  // The only error logged; fails when there is none or more than one.
  std::string OnlyError() const {
    std::vector<std::string> errors;
    for (const auto& line : sink_->Lines())
      if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    EXPECT_EQ(errors.size(), 1U) << ::testing::PrintToString(errors);
    return errors.empty() ? std::string() : errors.front();
  }

  engine::Log log_;
  std::shared_ptr<engine::MemoryLogSink> sink_ = std::make_shared<engine::MemoryLogSink>();
  std::unique_ptr<engine::PreferenceStore> prefs_;
  std::unique_ptr<engine::ResourceLoader> resources_;
  std::set<std::string, std::less<>> reportedFallbacks_;
};

// A book made in code: one chapter per entry, named by its 1-based position
// unless given, holding scenes of the given names.
struct ChapterPlan {
  ChapterPlan(std::vector<std::string> sceneNames, ChapterStatus chapterState = ChapterStatus::Unlock,
              std::string chapterName = "")
      : scenes(std::move(sceneNames)), state(chapterState), name(std::move(chapterName)) {}

  std::vector<std::string> scenes;
  ChapterStatus state;
  std::string name;
};

inline StoryBook& InstallBook(const std::vector<ChapterPlan>& chapters) {
  GlobalVariables::storyBook = std::make_unique<StoryBook>();
  StoryBook& book = *GlobalVariables::storyBook;
  for (const ChapterPlan& plan : chapters) {
    StoryChapter chapter;
    chapter.name = plan.name.empty() ? std::to_string(book.listChapter.size() + 1) : plan.name;
    chapter.state = plan.state;
    for (const std::string& name : plan.scenes) {
      StoryScene scene;
      scene.nameChapter = chapter.name;
      scene.nameScene = name;
      chapter.listStoryScene.push_back(std::move(scene));
    }
    book.listChapter.push_back(std::move(chapter));
  }
  book.numberOfStoryChapter = static_cast<std::int32_t>(chapters.size());
  return book;
}

inline Line MakeLine(std::string text) {
  Line line;
  line.textLine = std::move(text);
  return line;
}

template <typename Item>
std::unique_ptr<Item> MakeLines(std::vector<std::string> texts) {
  auto item = std::make_unique<Item>();
  for (auto& text : texts) item->listLines.push_back(MakeLine(std::move(text)));
  return item;
}

// A choice with one reply per entry of replies and answers leading to the
// given reply positions.
inline std::unique_ptr<Choices> MakeChoice(std::vector<std::vector<std::string>> replies,
                                           std::vector<std::int32_t> answerTargets) {
  auto choice = std::make_unique<Choices>();
  choice->question = MakeLine("question");
  for (auto& texts : replies) {
    Response reply;
    for (auto& text : texts) reply.listLines.push_back(MakeLine(std::move(text)));
    choice->listResponses.push_back(std::move(reply));
  }
  for (std::size_t i = 0; i < answerTargets.size(); ++i) {
    Answer answer;
    answer.textAnswer = "answer " + std::to_string(i);
    answer.idResponse = answerTargets[i];
    answer.actions.emplace_back("Picked_" + std::to_string(i));
    choice->listAnswers.push_back(std::move(answer));
  }
  return choice;
}

}  // namespace game::testing
