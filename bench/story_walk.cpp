// The story core walking a whole generated book (30 chapters, about 21,000
// lines) as the story driver does, without any engine scene: the book built
// from its file, each scene read when it starts, every line asked for, at a
// choice the answers offered and one chosen, its branch records written
// through GlobalVariables, the next scene found by the branching rules and
// the next chapter taken at a chapter's end. The preference store lives in
// memory. Reported as lines shown per second ("lines_per_second").
//
// BM_Walk reads the book and every scene on the way; BM_WalkScenesRead walks
// a book whose scenes were read before the timing. The log has no sinks
// unless the name says "null_sink" (one sink at info that drops every line).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "progress/GlobalVariables.h"
#include "story/Parser.h"
#include "story/StoryBook.h"
#include "support/GeneratedBook.h"
#include "support/StoryServices.h"

namespace {

using game::GlobalVariables;
using game::StoryBook;

// The book written once to a scratch folder, with the services over it.
struct Content {
  Content() : folder("story_walk_bench"), book(Written(bench::GenerateBook(), folder.Path())), story(folder.Path()) {}

  static bench::GeneratedBook Written(bench::GeneratedBook generated, const std::filesystem::path& root) {
    bench::WriteBook(generated, root);
    return generated;
  }

  bench::ScratchFolder folder;
  bench::GeneratedBook book;
  bench::AttachedStory story;
};

Content& Shared() {
  static Content content;
  return content;
}

void UseSink(benchmark::State& state) { bench::ListenWithNullSink(Shared().story.log, state.range(0) != 0); }

struct Walked {
  long long scenes = 0;
  long long lines = 0;
};

// The answer actions the walk carries out: the branch records.
void RunBranchActions(const std::vector<game::ActionStory>& actions) {
  for (const game::ActionStory& action : actions) {
    if (!action.function || action.listParameter.empty()) continue;
    if (*action.function == "NextScene") GlobalVariables::SetNextScene(action.listParameter[0]);
    else if (*action.function == "NextSceneChose") GlobalVariables::SetNextSceneChose(action.listParameter[0]);
  }
}

// From the cursor's position to the end of the story, the way StoryManager
// moves the cursor: the scene read when it starts (unless the book's scenes
// were read already), a line while there is one, the answers at a choice
// whose question was shown, the next item when an item is done, the next
// scene when a scene is done and the next chapter when a chapter is.
Walked Walk(StoryBook& book, bool readScenes) {
  Walked walked;
  int choices = 0;
  while (const game::StoryChapter* chapter = book.GetCurrentChapter()) {
    if (chapter->state == game::ChapterStatus::End || chapter->state == game::ChapterStatus::Promotion) break;
    if (readScenes) book.ReadCurrentScene();
    ++walked.scenes;
    const game::Line* line = book.GetCurrentLine();
    for (;;) {
      if (line) {
        ++walked.lines;
        book.currentLine += 1;
        line = book.GetCurrentLine();
        continue;
      }
      if (book.GetCurrentType() == game::StoryItemType::Choices) {
        const auto answers = book.GetListAnswer();
        const auto pick = static_cast<std::int32_t>(choices++ % static_cast<int>(answers.size()));
        const std::vector<game::ActionStory> actions = book.SetAnswer(pick);
        line = book.GetCurrentLine();
        RunBranchActions(actions);
        continue;
      }
      if (book.GetNextStoryItem()) {
        line = book.GetCurrentLine();
        continue;
      }
      break;  // the scene is done
    }
    if (!book.GetNextScene()) book.GetNextChapter();
  }
  return walked;
}

void Report(benchmark::State& state, const Walked& last, long long lines) {
  const bench::GeneratedBook& book = Shared().book;
  if (last.scenes != book.scenesPerWalk || last.lines != book.linesPerWalk)
    state.SkipWithError(("walked " + std::to_string(last.scenes) + " scenes and " + std::to_string(last.lines) +
                         " lines instead of " + std::to_string(book.scenesPerWalk) + " and " +
                         std::to_string(book.linesPerWalk))
                            .c_str());
  state.counters["lines_per_second"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
  state.counters["lines_per_walk"] = static_cast<double>(last.lines);
}

void StartOfStory(StoryBook& book) {
  book.currentChapter = 0;
  book.currentScene = 0;
  book.currentStoryItem = 0;
  book.currentLine = 0;
  book.currentAnswerIndex = -1;
}

void BM_Walk(benchmark::State& state) {
  UseSink(state);
  Walked last;
  long long lines = 0;
  for (auto _ : state) {
    // Dropping the last walk's book is no part of this walk (the game drops
    // a book when the main menu opens again).
    state.PauseTiming();
    GlobalVariables::storyBook.reset();
    state.ResumeTiming();
    GlobalVariables::SetStoryBook();
    StoryBook& book = *GlobalVariables::storyBook;
    StartOfStory(book);
    last = Walk(book, true);
    lines += last.lines;
  }
  Report(state, last, lines);
}

void BM_WalkScenesRead(benchmark::State& state) {
  UseSink(state);
  GlobalVariables::SetStoryBook();
  StoryBook& book = *GlobalVariables::storyBook;
  for (game::StoryChapter& chapter : book.listChapter)
    for (game::StoryScene& scene : chapter.listStoryScene) game::Parser::ReadXMLScene(scene);
  Walked last;
  long long lines = 0;
  for (auto _ : state) {
    // The choices forget their answers, so that each walk offers them again.
    for (game::StoryChapter& chapter : book.listChapter)
      for (game::StoryScene& scene : chapter.listStoryScene)
        for (const auto& item : scene.listStoryItems)
          if (game::Choices* choice = item->As<game::Choices>()) choice->selectedAnswer = nullptr;
    StartOfStory(book);
    last = Walk(book, false);
    lines += last.lines;
  }
  Report(state, last, lines);
}

}  // namespace

BENCHMARK(BM_Walk)->ArgName("null_sink")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkScenesRead)->ArgName("null_sink")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
