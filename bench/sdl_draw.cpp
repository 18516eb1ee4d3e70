// Cost of drawing a busy frame (about 500 sprites and 20 text blocks at the
// phone reference size) in the off-screen renderer.

#include "engine/render/DrawList.h"
#include "engine/sdl/SoftwareRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

using namespace engine::render;

// Holds a scratch folder named after the process id, so benchmark processes running at once don't
// overwrite each other's pictures. Each benchmark declares it before the renderer, so the files
// are removed only after the renderer is destroyed.
struct Pictures {
  std::filesystem::path dir, background, sheet;
  Pictures() {
    dir = std::filesystem::temp_directory_path() / ("sg_bench_sdl_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    background = dir / "background.png";
    sheet = dir / "sheet.png";
    Write(background, 540, 960, false);
    Write(sheet, 256, 256, true);
  }
  ~Pictures() {
    // The error_code overload reports failure through ec instead of throwing, which must not
    // happen in a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  static void Write(const std::filesystem::path& file, int w, int h, bool holes) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Rows are stepped by pitch because SDL may pad them beyond w * 4 bytes.
        auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        p[0] = static_cast<Uint8>(x), p[1] = static_cast<Uint8>(y), p[2] = static_cast<Uint8>(x ^ y);
        // Sprites have transparent corners, as cut-out pictures do.
        const int cx = x % 64 - 32, cy = y % 64 - 32;
        // Each 64-pixel cell keeps a disc of radius 30 around its centre: pixel (0, 0) gives 1024
        // + 1024 > 900 and turns transparent, while (62, 32) gives exactly 900 and stays opaque.
        p[3] = holes && cx * cx + cy * cy > 900 ? 0 : 255;
      }
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
  }
};

// The order of commands matters to the callers: index 0 is the background, 1 to 499 are sprites,
// and 500 to 519 are texts.
DrawList BusyFrame(const Pictures& pictures, int rotatedEvery) {
  DrawList frame;
  frame.commands.push_back(DrawSprite{pictures.background, {}, {0, 0, 540, 960}, 0, {}});
  for (int i = 0; i < 499; ++i) {
    const int cell = i % 16;
    const float size = 48.0f + static_cast<float>(i % 5) * 12.0f;
    // Cell 6 takes the sheet's square at (128, 64). The test for rotatedEvery > 0 comes first, so
    // 0 never reaches the modulo. With 10, sprite 30 gets 15 * (30 % 24) = 90, while sprite 120 is
    // picked but gets angle 0.
    DrawSprite sprite{pictures.sheet,
                      {static_cast<float>(cell % 4 * 64), static_cast<float>(cell / 4 * 64), 64, 64},
                      {static_cast<float>(i * 37 % 500), static_cast<float>(i * 53 % 920), size, size},
                      rotatedEvery > 0 && i % rotatedEvery == 0 ? 15.0f * static_cast<float>(i % 24) : 0.0f,
                      {255, 255, 255, static_cast<std::uint8_t>(i % 3 == 0 ? 160 : 255)}};
    frame.commands.push_back(sprite);
  }
  // The blocks are spaced by their own height, so the last one starts at 40 + 19 * 45 = 895 and
  // ends at 940, inside the 960-high background.
  for (int i = 0; i < 20; ++i) {
    frame.commands.push_back(DrawText{"Line " + std::to_string(i) + " of the story goes here\nand wraps onto a second row",
                                      "", 22, {20, 20, 20, 255},
                                      {20, 40.0f + static_cast<float>(i) * 45, 500, 45},
                                      i % 2 ? TextAlign::UpperLeft : TextAlign::MiddleCenter});
  }
  return frame;
}

// range(0): every n-th sprite rotated (0 = none).
void BM_DrawBusyFrame(benchmark::State& state) {
  Pictures pictures;
  engine::sdl::SoftwareRenderer renderer;
  const DrawList frame = BusyFrame(pictures, static_cast<int>(state.range(0)));
  renderer.Draw(frame);  // load pictures and rows once, as the first frame of a scene does
  for (auto _ : state) renderer.Draw(frame);
  state.SetLabel("500 sprites + 20 texts, 540x960");
}
BENCHMARK(BM_DrawBusyFrame)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

// One text block changes every frame (a counter), so its rows are rendered anew.
void BM_DrawBusyFrameChangingText(benchmark::State& state) {
  Pictures pictures;
  engine::sdl::SoftwareRenderer renderer;
  DrawList frame = BusyFrame(pictures, 10);
  renderer.Draw(frame);
  // Relies on BusyFrame adding its texts last; std::get throws if the last command holds another
  // type. The reference stays valid because no command is added or removed afterwards.
  auto& counter = std::get<DrawText>(frame.commands.back());
  int n = 0;
  for (auto _ : state) {
    counter.text = "Frame " + std::to_string(n++);
    renderer.Draw(frame);
  }
}
BENCHMARK(BM_DrawBusyFrameChangingText)->Unit(benchmark::kMillisecond);

// Text only, to see what the row cache saves.
void BM_DrawTextOnly(benchmark::State& state) {
  Pictures pictures;
  engine::sdl::SoftwareRenderer renderer;
  DrawList frame = BusyFrame(pictures, 0);
  // Drops the background and the 499 sprites, leaving the 20 texts; the 500 must follow any change
  // to the counts in BusyFrame.
  frame.commands.erase(frame.commands.begin(), frame.commands.begin() + 500);
  renderer.Draw(frame);
  for (auto _ : state) renderer.Draw(frame);
}
BENCHMARK(BM_DrawTextOnly)->Unit(benchmark::kMillisecond);

}  // namespace

// Draws a list with no commands, which gives the fixed cost of a Draw call to compare the other
// cases with.
void BM_DrawEmpty(benchmark::State& state) {
  engine::sdl::SoftwareRenderer renderer;
  DrawList frame;
  for (auto _ : state) renderer.Draw(frame);
}
BENCHMARK(BM_DrawEmpty)->Unit(benchmark::kMillisecond);
