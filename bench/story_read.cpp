// Reading a large book and a large scene into the story model, each beside
// the raw XML parse of the same bytes: from the file through the resource
// loader (ReadBook, ReadScene) and from the text already loaded (ReadBookText,
// ReadSceneText), which is the readers' own share. The log has no sinks
// unless the benchmark's name says "null_sink" (one sink at info that drops
// every line).
//
// Beside the generated content, the bundled book itself: its book file, the
// scenes of each of its 21 chapters, and all 260 scenes. The budgets they are
// held to are the game's own moments: the book is read at every opening of the
// main menu, a scene as its engine scene opens and before the story starts
// 0.2 s later; each must take well under one frame of 1/60 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "progress/GlobalVariables.h"
#include "story/BookReader.h"
#include "story/Parser.h"
#include "story/SceneReader.h"
#include "story/StoryBook.h"
#include "story/WordCount.h"
#include "support/GeneratedBook.h"
#include "support/StoryServices.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSceneItems = 500;

std::string GenerateLine(const char* tag, int n, bool withAction) {
  std::string line = std::string("    <") + tag + " actor=\"actor" + std::to_string(n % 20) + "\" emotion=\"" +
                     (n % 2 ? "Joy" : "Neutral") + "\"";
  if (withAction) line += " action=\"Sound_step" + std::to_string(n % 7) + "#Clothes_me_Dress" + "\"";
  return line + ">Line " + std::to_string(n) + ": I met Anna at the gym, and **** said hello... twice.</" + tag + ">\n";
}

std::string GenerateScene() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<scene>\n";
  for (int item = 0; item < kSceneItems; ++item) {
    if (item % 5 == 4) {
      xml += "  <storyItem type=\"Choices\">\n" + GenerateLine("question", item, true);
      for (int reply = 0; reply < 3; ++reply) {
        xml += "   <storyItem index=\"" + std::to_string(reply) + "\">\n";
        for (int line = 0; line < 2; ++line) xml += GenerateLine("line", item + line, line == 0);
        xml += "   </storyItem>\n";
      }
      for (int answer = 0; answer < 3; ++answer)
        xml += "    <answer tex=\"thumb_" + std::to_string(answer) + "\" idResponse=\"" + std::to_string(answer) +
               "\" action=\"NextScene_" + std::to_string(item) + "a#Analitc_x\">Answer " + std::to_string(answer) +
               "</answer>\n";
      xml += "  </storyItem>\n";
    } else {
      xml += std::string("  <storyItem type=\"") + (item % 2 ? "StoryLine" : "Narator") + "\">\n";
      for (int line = 0; line < 3; ++line) xml += GenerateLine("line", item + line, line != 1);
      xml += "  </storyItem>\n";
    }
  }
  return xml + "  <storyItem type=\"TheEnd\"/>\n</scene>\n";
}

// Content written once to a scratch folder, with the services over it.
struct Content {
  Content() : folder("story_read_bench"), story(Written(folder.Path())) {
    game::GlobalVariables::strMyLanguage = "_usa";
  }

  // Writes the book and the large scene under root; returns root.
  const fs::path& Written(const fs::path& root) {
    bench::GeneratedBook generated = bench::GenerateBook();
    book = std::move(generated.bookXml);
    typicalScene = std::move(generated.scenes.front().xml);
    scene = GenerateScene();
    fs::create_directories(root / "XML" / "1" / "_usa");
    std::ofstream(root / "XML" / "StoryBook.xml", std::ios::binary) << book;
    std::ofstream(root / "XML" / "1" / "_usa" / "scene_big.xml", std::ios::binary) << scene;
    return root;
  }

  bench::ScratchFolder folder;
  std::string book;
  std::string scene;
  std::string typicalScene;  // a scene of the generated book, as the walk reads them
  bench::AttachedStory story;
};

Content& Shared() {
  static Content content;
  return content;
}

void UseSink(benchmark::State& state) { bench::ListenWithNullSink(Shared().story.log, state.range(0) != 0); }

void RawParse(benchmark::State& state, const std::string& bytes) {
  for (auto _ : state) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(bytes.data(), bytes.size()));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_RawParseBook(benchmark::State& state) { RawParse(state, Shared().book); }

void BM_ReadBook(benchmark::State& state) {
  UseSink(state);
  for (auto _ : state) {
    game::GlobalVariables::storyBook = std::make_unique<game::StoryBook>();
    game::Parser::ReadXMLBook();
    benchmark::DoNotOptimize(game::GlobalVariables::storyBook->listChapter.data());
  }
  if (game::GlobalVariables::storyBook->listChapter.size() != bench::BookShape{}.chapters + 2)
    state.SkipWithError("book not read");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Shared().book.size()));
}

void BM_ReadBookText(benchmark::State& state) {
  UseSink(state);
  const game::ReadContext context = *game::GlobalVariables::StoryReadContext("bench");
  game::StoryBook book;
  for (auto _ : state) {
    state.PauseTiming();
    book = game::StoryBook();
    std::string text = Shared().book;
    state.ResumeTiming();
    game::ReadBookText(context, std::move(text), book);
    benchmark::DoNotOptimize(book.listChapter.data());
  }
  if (book.listChapter.size() != bench::BookShape{}.chapters + 2) state.SkipWithError("book not read");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Shared().book.size()));
}

void BM_LoadBookText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Shared().story.resources.LoadText("XML/StoryBook"));
}

void BM_RawParseScene(benchmark::State& state) { RawParse(state, Shared().scene); }

void BM_LoadSceneText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Shared().story.resources.LoadText("XML/1/_usa/scene_big"));
}

void BM_ReadScene(benchmark::State& state) {
  UseSink(state);
  game::StoryScene scene;
  scene.nameChapter = "1";
  scene.nameScene = "scene_big";
  scene.isLast = true;
  for (auto _ : state) {
    scene.listStoryItems.clear();
    game::Parser::ReadXMLScene(scene);
    benchmark::DoNotOptimize(scene.listStoryItems.data());
  }
  if (scene.listStoryItems.size() != kSceneItems) state.SkipWithError("scene not read");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Shared().scene.size()));
}

void ReadSceneText(benchmark::State& state, const std::string& bytes, std::size_t items) {
  UseSink(state);
  const game::ReadContext context = *game::GlobalVariables::StoryReadContext("bench");
  game::StoryScene scene;
  scene.nameChapter = "1";
  scene.nameScene = "scene_big";
  scene.isLast = true;
  game::SceneReadState readState;
  for (auto _ : state) {
    state.PauseTiming();
    scene.listStoryItems.clear();
    std::string text = bytes;
    state.ResumeTiming();
    game::ReadSceneText(context, scene, "XML/1/_usa/scene_big", std::move(text), readState);
    benchmark::DoNotOptimize(scene.listStoryItems.data());
  }
  if (scene.listStoryItems.size() != items) state.SkipWithError("scene not read");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_ReadSceneText(benchmark::State& state) { ReadSceneText(state, Shared().scene, kSceneItems); }

void BM_RawParseTypicalScene(benchmark::State& state) { RawParse(state, Shared().typicalScene); }

void BM_ReadTypicalSceneText(benchmark::State& state) {
  const bench::BookShape shape;
  ReadSceneText(state, Shared().typicalScene,
                static_cast<std::size_t>(shape.plainItemsPerScene + shape.choicesPerScene));
}

// One typical line and one with nothing to replace.
void BM_CountWords(benchmark::State& state) {
  const std::string text = state.range(0) != 0
                               ? "Line 17: I met Anna at the gym, and **** said hello... twice."
                               : "Line 17: We met Tom at noon, and he said hello twice.";
  for (auto _ : state) benchmark::DoNotOptimize(game::CountWords(text));
}

// ---- the bundled book -----------------------------------------------------------------------------------

// The bundled content's services attached for a case; the generated content's again afterwards.
class BundledStory {
 public:
  BundledStory() : story_(fs::path(SG_SOURCE_DIR) / "content") { game::GlobalVariables::strMyLanguage = "_usa"; }
  ~BundledStory() {
    Content& shared = Shared();
    game::GlobalVariables::Attach({shared.story.log, *shared.story.prefs, shared.story.resources});
    game::GlobalVariables::strMyLanguage = "_usa";
  }
  engine::Log& Log() { return story_.log; }

 private:
  bench::AttachedStory story_;
};

void BM_ReadBundledBook(benchmark::State& state) {
  Shared();
  BundledStory story;
  for (auto _ : state) {
    game::GlobalVariables::storyBook = std::make_unique<game::StoryBook>();
    game::Parser::ReadXMLBook();
    benchmark::DoNotOptimize(game::GlobalVariables::storyBook->listChapter.data());
  }
  if (game::GlobalVariables::storyBook->listChapter.size() != 23) state.SkipWithError("the bundled book is not read");
  game::GlobalVariables::storyBook.reset();
}

// The scenes of one chapter (range: its 1-based number; 0 for every chapter), read afresh each time.
void BM_ReadBundledScenes(benchmark::State& state) {
  Shared();
  BundledStory story;
  game::GlobalVariables::storyBook = std::make_unique<game::StoryBook>();
  game::Parser::ReadXMLBook();
  game::StoryBook& book = *game::GlobalVariables::storyBook;
  const auto chapter = static_cast<std::size_t>(state.range(0));
  std::vector<game::StoryScene*> scenes;
  for (std::size_t c = 0; c < book.listChapter.size(); ++c)
    if (chapter == 0 || c + 1 == chapter)
      for (game::StoryScene& scene : book.listChapter[c].listStoryScene) scenes.push_back(&scene);
  std::size_t items = 0;
  for (auto _ : state) {
    items = 0;
    for (game::StoryScene* scene : scenes) {
      scene->listStoryItems.clear();
      game::Parser::ReadXMLScene(*scene);
      items += scene->listStoryItems.size();
    }
    benchmark::DoNotOptimize(items);
  }
  if (scenes.empty() || items == 0) state.SkipWithError("no scene read");
  state.counters["scenes"] = static_cast<double>(scenes.size());
  state.counters["items"] = static_cast<double>(items);
  game::GlobalVariables::storyBook.reset();
}

// The raw parse of the bundled book's own bytes, from text already in memory: the floor the two reads above
// are measured against (they also load the files).
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_RawParseBundledBook(benchmark::State& state) {
  RawParse(state, FileText(fs::path(SG_SOURCE_DIR) / "content/XML/StoryBook.xml"));
}

void BM_RawParseBundledScenes(benchmark::State& state) {
  std::vector<std::string> scenes;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(SG_SOURCE_DIR) / "content/XML"))
    if (entry.path().parent_path().filename() == "_usa" && entry.path().extension() == ".xml")
      scenes.push_back(FileText(entry.path()));
  std::size_t bytes = 0;
  for (const std::string& scene : scenes) bytes += scene.size();
  for (auto _ : state)
    for (const std::string& scene : scenes) {
      pugi::xml_document document;
      benchmark::DoNotOptimize(document.load_buffer(scene.data(), scene.size()));
    }
  state.counters["scenes"] = static_cast<double>(scenes.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

}  // namespace

BENCHMARK(BM_CountWords)->ArgName("replacing")->Arg(0)->Arg(1);
BENCHMARK(BM_RawParseBook)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBook)->ArgName("null_sink")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBookText)->ArgName("null_sink")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadBookText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawParseScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSceneText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadScene)->ArgName("null_sink")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadSceneText)->ArgName("null_sink")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawParseTypicalScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadTypicalSceneText)->ArgName("null_sink")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawParseBundledBook)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawParseBundledScenes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBundledBook)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBundledScenes)->ArgName("chapter")->DenseRange(0, 21)->Unit(benchmark::kMicrosecond);
