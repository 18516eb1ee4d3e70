#pragma once
// The one drawing routine: a DrawList turned into SDL render calls on the
// current target of an SDL renderer. The off-screen renderer and the window
// both draw through it, so a screenshot from a test and a frame on screen
// come from the same code.

#include "engine/render/DrawList.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/PictureCache.h"
#include "engine/sdl/ScaledSpriteCache.h"
#include "engine/sdl/TextCache.h"

#include <optional>

namespace engine {
class Log;
}

namespace engine::sdl {

class FrameDrawer {
 public:
  // The renderer and fonts must outlive the drawer. A software renderer gets
  // still sprites baked at their drawn size and tint (see ScaledSpriteCache);
  // a GPU scales and tints for free, so it draws straight from the pictures.
  //
  // directTarget: the surface a software renderer draws into. Baked sprites
  // are then blitted into it without the renderer, which lets SDL use its
  // run-length encoded blits.
  FrameDrawer(SDL_Renderer* renderer, FontCache& fonts, Log* log, SDL_Surface* directTarget = nullptr,
              std::size_t textBound = TextCache::kDefaultBound);
  static bool IsSoftware(SDL_Renderer* renderer);

  // Clears to frame.clear and draws every command; does not present.
  void Draw(const render::DrawList& frame);

  const PictureCache& Pictures() const { return pictures_; }
  const TextCache& Texts() const { return texts_; }
  const ScaledSpriteCache* Baked() const { return baked_ ? &*baked_ : nullptr; }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // The last command that hides everything before it (an opaque full-frame fill or picture), or kNone.
  std::size_t FirstVisible(const render::DrawList& frame);
  void DrawSprite(const render::DrawSprite& sprite);
  void DrawRect(const render::DrawRect& rect);
  void DrawText(const render::DrawText& text);
  void FillDirect(const render::DrawRect& rect);

  // Renderer calls are queued; a direct blit must come after them.
  void Queued() { queued_ = true; }
  void Flush();

  SDL_Renderer* renderer_;
  SDL_Surface* direct_;
  bool queued_ = false;
  FontCache& fonts_;
  PictureCache pictures_;
  TextCache texts_;
  std::optional<ScaledSpriteCache> baked_;
};

}  // namespace engine::sdl
