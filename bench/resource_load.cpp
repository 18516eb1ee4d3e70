// Cost of one load through the resource loader: a scene-sized text as the
// story walk reads it (a generated scene of the benchmark book, a few
// folders deep), the existence probe a story scene makes for its own stage
// file, which usually misses, and the bytes of a picture read again from the
// file the loader resolved, as the picture cache reads it.

#include "engine/resources/ResourceLoader.h"
#include "support/GeneratedBook.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Content {
  Content() : folder("resource_load_bench") {
    bench::BookShape shape;
    shape.chapters = 1;
    shape.scenesPerChapter = 1;
    const bench::GeneratedBook book = bench::GenerateBook(shape);
    bench::WriteBook(book, folder.Path());
    sceneResource = "XML/" + book.scenes.front().chapter + "/_usa/" + book.scenes.front().name;
    sceneBytes = book.scenes.front().xml.size();
    fs::create_directories(folder.Path() / "Texture" / "Actors");
    std::ofstream(folder.Path() / "Texture" / "Actors" / "actor_0.png", std::ios::binary) << std::string(64 * 1024, 'p');
    loader = std::make_unique<engine::ResourceLoader>(folder.Path());
  }

  bench::ScratchFolder folder;
  std::string sceneResource;
  std::size_t sceneBytes = 0;
  std::unique_ptr<engine::ResourceLoader> loader;
};

Content& Shared() {
  static Content content;
  return content;
}

void BM_LoadSceneText(benchmark::State& state) {
  Content& content = Shared();
  for (auto _ : state) {
    auto text = content.loader->LoadText(content.sceneResource);
    if (!text) state.SkipWithError(text.error().c_str());
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * content.sceneBytes));
}

void BM_ProbeMissingStage(benchmark::State& state) {
  Content& content = Shared();
  for (auto _ : state) {
    auto file = content.loader->Resolve("Scenes/scene_1", engine::ResourceLoader::kTextExtensions);
    if (file) state.SkipWithError("found a file that is not there");
    benchmark::DoNotOptimize(file);
  }
}

void BM_ReadResolvedPicture(benchmark::State& state) {
  Content& content = Shared();
  static constexpr std::string_view kPng[] = {".png"};
  const auto file = content.loader->Resolve("Texture/Actors/actor_0", kPng);
  if (!file) return state.SkipWithError(file.error().c_str());
  for (auto _ : state) {
    auto bytes = engine::ResourceLoader::ReadFile(file.value());
    if (!bytes) state.SkipWithError(bytes.error().c_str());
    benchmark::DoNotOptimize(bytes);
  }
}

}  // namespace

BENCHMARK(BM_LoadSceneText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProbeMissingStage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadResolvedPicture)->Unit(benchmark::kMicrosecond);
