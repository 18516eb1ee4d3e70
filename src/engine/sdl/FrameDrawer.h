#pragma once
// The one drawing routine: a DrawList turned into SDL render calls on the
// current target of an SDL renderer. The off-screen renderer and the window
// both draw through it, so a screenshot from a test and a frame on screen
// come from the same code.

#include "engine/render/DrawList.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/PictureCache.h"
#include "engine/sdl/TextCache.h"

namespace engine {
class Log;
}

namespace engine::sdl {

class FrameDrawer {
 public:
  // The renderer and fonts must outlive the drawer.
  FrameDrawer(SDL_Renderer* renderer, FontCache& fonts, Log* log,
              std::size_t textBound = TextCache::kDefaultBound);

  // Clears to frame.clear and draws every command; does not present.
  void Draw(const render::DrawList& frame);

  const PictureCache& Pictures() const { return pictures_; }
  const TextCache& Texts() const { return texts_; }

 private:
  void DrawSprite(const render::DrawSprite& sprite);
  void DrawRect(const render::DrawRect& rect);
  void DrawText(const render::DrawText& text);

  SDL_Renderer* renderer_;
  FontCache& fonts_;
  PictureCache pictures_;
  TextCache texts_;
};

}  // namespace engine::sdl
