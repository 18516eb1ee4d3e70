/*
 * Walks a draw list in order and paints each command over the ones before it, starting at the last
 * command known to hide the rest. Drawing takes one of two routes: calls queued on the SDL
 * renderer, or blits and fills made straight into the target surface. Both reach the same pixels,
 * so renderer calls raise a flag and direct work flushes them first. Pictures, baked sprites,
 * fonts and text rows come from caches, whose shared surfaces and textures keep their colour and
 * alpha settings between draws.
 */
#include "engine/sdl/FrameDrawer.h"

#include "engine/sdl/DirectBlend.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace engine::sdl {
namespace {

SDL_FRect ToSdl(const render::RectF& r) { return {r.x, r.y, r.w, r.h}; }

// Far beyond any screen, and small enough to round into an int safely.
constexpr float kFarAway = 1e6f;

// Rejects NaN, infinity and anything beyond a million either way, since converting such a float to
// int would be undefined.
bool Usable(float v) { return std::isfinite(v) && std::fabs(v) <= kFarAway; }

bool Usable(const render::RectF& r) { return Usable(r.x) && Usable(r.y) && Usable(r.w) && Usable(r.h); }

enum class Axis { Start, Centre, End };

// Whatever is neither centred nor right-aligned counts as left.
Axis Horizontal(render::TextAlign a) {
  using A = render::TextAlign;
  switch (a) {
    case A::UpperCenter: case A::MiddleCenter: case A::LowerCenter: return Axis::Centre;
    case A::UpperRight: case A::MiddleRight: case A::LowerRight: return Axis::End;
    default: return Axis::Start;
  }
}

Axis Vertical(render::TextAlign a) {
  using A = render::TextAlign;
  switch (a) {
    case A::MiddleLeft: case A::MiddleCenter: case A::MiddleRight: return Axis::Centre;
    case A::LowerLeft: case A::LowerCenter: case A::LowerRight: return Axis::End;
    default: return Axis::Start;
  }
}

// With start 100, room 300 and size 120, Centre gives 100 + 180 / 2 = 190 and End gives 280.
// Content larger than the room sticks out: at size 340 Centre gives 80, 20 over on each side.
// Rounding keeps text on whole pixels.
float Place(Axis axis, float start, float room, float size) {
  switch (axis) {
    case Axis::Centre: return std::round(start + (room - size) / 2);
    case Axis::End: return std::round(start + room - size);
    case Axis::Start: break;
  }
  return std::round(start);
}

// Empty rows are kept, so "a\n\nb" gives three rows and the blank one still takes up a line. The
// views point into the caller's text, which must outlive them.
std::vector<std::string_view> Rows(std::string_view text) {
  std::vector<std::string_view> rows;
  while (true) {
    const std::size_t end = text.find('\n');
    std::string_view row = text.substr(0, end);
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    rows.push_back(row);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return rows;
}

}  // namespace

// A failed query counts as not software, so such a renderer gets no baked sprites unless a direct
// target was given.
bool FrameDrawer::IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

FrameDrawer::FrameDrawer(SDL_Renderer* renderer, FontCache& fonts, Log* log, SDL_Surface* directTarget,
                         std::size_t textBound)
    : renderer_(renderer),
      direct_(directTarget),
      fonts_(fonts),
      pictures_(renderer, log, IsSoftware(renderer)),
      texts_(directTarget ? nullptr : renderer, textBound) {
  // In direct mode this cache gets a null renderer, as the text cache does above. Without a direct
  // target only a software renderer bakes; otherwise baked_ stays empty.
  if (direct_) baked_.emplace(nullptr);
  else if (IsSoftware(renderer)) baked_.emplace(renderer);
}

// Does nothing unless a renderer call was made since the last flush, so a run of direct blits pays
// for one flush at most.
void FrameDrawer::Flush() {
  if (!queued_) return;
  SDL_RenderFlush(renderer_);
  queued_ = false;
}

// A scene usually draws a full-screen opaque background (often over a
// full-screen fill of its own); whatever lies under the last such command is
// never seen, and clearing or filling under it costs as much as drawing it.
std::size_t FrameDrawer::FirstVisible(const render::DrawList& frame) {
  const auto covers = [&frame](const render::RectF& dest) {
    return Usable(dest) && dest.x <= 0 && dest.y <= 0 && dest.x + dest.w >= static_cast<float>(frame.width) &&
           dest.y + dest.h >= static_cast<float>(frame.height);
  };
  // Searching from the end finds the last covering command first. The test runs before the
  // decrement, so the unsigned index stops at zero and an empty list falls through to kNone.
  for (std::size_t i = frame.commands.size(); i-- > 0;) {
    const render::DrawCommand& command = frame.commands[i];
    if (const auto* rect = std::get_if<render::DrawRect>(&command)) {
      if (rect->color.a == 255 && covers(rect->dest)) return i;
    } else if (const auto* sprite = std::get_if<render::DrawSprite>(&command)) {
      // A see-through tint or a turned sprite could let the background show, and DrawSprite skips
      // a sprite with an unusable source, so none of these may count as cover. The tint's colour
      // does not matter here.
      if (sprite->tint.a != 255 || sprite->rotationDegrees != 0 || !Usable(sprite->source) || !covers(sprite->dest))
        continue;
      // The picture is looked up only after the cheaper tests pass. One without a texture never
      // counts as cover.
      const Picture picture = pictures_.Get(sprite->picture);
      if (picture.texture && picture.opaque) return i;
    }
  }
  return kNone;
}

void FrameDrawer::Draw(const render::DrawList& frame) {
  const std::size_t first = FirstVisible(frame);
  // The clear is needed only when nothing covers the frame; otherwise the covering command
  // overwrites every pixel itself.
  if (first == kNone) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, frame.clear.r, frame.clear.g, frame.clear.b, frame.clear.a);
    SDL_RenderClear(renderer_);
    Queued();
  }
  // Translucent fills rely on this mode being set for the whole list, so code that changes it must
  // put it back.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (std::size_t i = first == kNone ? 0 : first; i < frame.commands.size(); ++i) {
    std::visit(
        [this](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, render::DrawSprite>) DrawSprite(c);
          else if constexpr (std::is_same_v<T, render::DrawRect>) DrawRect(c);
          else DrawText(c);
        },
        frame.commands[i]);
  }
}

void FrameDrawer::DrawSprite(const render::DrawSprite& sprite) {
  if (!Usable(sprite.dest) || !Usable(sprite.source) || sprite.dest.w <= 0 || sprite.dest.h <= 0 ||
      sprite.tint.a == 0)
    return;
  const Picture picture = pictures_.Get(sprite.picture);
  const SDL_FRect dest = ToSdl(sprite.dest);
  if (!picture.texture) {
    // Loud on screen, so a missing picture is noticed where it belongs.
    SDL_SetRenderDrawColor(renderer_, 255, 0, 255, 255);
    SDL_RenderFillRectF(renderer_, &dest);
    Queued();
    return;
  }

  SDL_Rect source{0, 0, picture.width, picture.height};
  // A source without a positive width and height means the whole picture.
  if (sprite.source.w > 0 && sprite.source.h > 0) {
    source = {static_cast<int>(std::lround(sprite.source.x)), static_cast<int>(std::lround(sprite.source.y)),
              static_cast<int>(std::lround(sprite.source.w)), static_cast<int>(std::lround(sprite.source.h))};
    SDL_Rect whole{0, 0, picture.width, picture.height};
    // Trims the source to the picture: x 80 and width 40 on a picture 100 wide leaves width 20,
    // stretched over the unchanged destination. A source wholly outside draws nothing.
    if (!SDL_IntersectRect(&source, &whole, &source)) return;
  }

  // Whole turns reduce to 0 and take the cheaper upright path, while 450 becomes 90. An unusable
  // angle is treated as upright.
  const double angle = Usable(sprite.rotationDegrees) ? std::fmod(sprite.rotationDegrees, 360.0) : 0.0;
  const render::Color tint = sprite.tint;
  const bool plain = tint == render::Color{};
  if (angle == 0.0) {
    // Bakes have whole-pixel sizes, so a destination 99.6 wide uses one of 100.
    const int w = static_cast<int>(std::lround(dest.w)), h = static_cast<int>(std::lround(dest.h));
    // Through a renderer an untinted sprite at its own size gains nothing from
    // a bake; blitted directly it gains the run-length encoding.
    if (baked_ && (direct_ || !(plain && w == source.w && h == source.h))) {
      // When no bake comes back, control falls through to the scaled renderer copy below.
      if (const auto baked = baked_->Get(picture.surface, source, w, h, tint, picture.opaque)) {
        if (baked.surface) {
          // Truncated like the software renderer places its copies.
          SDL_Rect at{static_cast<int>(dest.x), static_cast<int>(dest.y), w, h};
          Flush();
          if (baked.fade == 255) {
            SDL_BlitSurface(baked.surface, nullptr, direct_, &at);
          } else if (DirectlyBlendable(*direct_)) {
            BlitFaded(*baked.surface, *direct_, at, baked.fade);
          } else {
            SDL_SetSurfaceAlphaMod(baked.surface, baked.fade);
            SDL_BlitSurface(baked.surface, nullptr, direct_, &at);
            // The surface is shared with later draws, and the branch for a fade of 255 sets no
            // alpha itself, so a leftover value would fade those too.
            SDL_SetSurfaceAlphaMod(baked.surface, 255);
          }
        } else {
          const SDL_FRect exact{dest.x, dest.y, static_cast<float>(w), static_cast<float>(h)};
          SDL_RenderCopyF(renderer_, baked.texture, nullptr, &exact);
          Queued();
        }
        return;
      }
    }
  }
  // The cached texture keeps the values of its last draw, so tint, alpha and blend mode are set
  // again before each copy.
  SDL_SetTextureColorMod(picture.texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(picture.texture, tint.a);
  // Rotation leaves see-through corners even on an opaque picture.
  const bool blend = !(picture.opaque && tint.a == 255 && angle == 0.0);
  SDL_SetTextureBlendMode(picture.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  if (angle == 0.0) {
    SDL_RenderCopyF(renderer_, picture.texture, &source, &dest);
  } else {
    SDL_RenderCopyExF(renderer_, picture.texture, &source, &dest, angle, nullptr, SDL_FLIP_NONE);
  }
  Queued();
}

void FrameDrawer::DrawRect(const render::DrawRect& rect) {
  if (!Usable(rect.dest) || rect.dest.w <= 0 || rect.dest.h <= 0 || rect.color.a == 0) return;
  if (direct_ && DirectlyBlendable(*direct_)) {
    Flush();
    FillDirect(rect);
    return;
  }
  const SDL_FRect dest = ToSdl(rect.dest);
  // An opaque fill needs no blending; SDL blends every pixel when asked to, whatever the alpha.
  if (rect.color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, rect.color.r, rect.color.g, rect.color.b, rect.color.a);
  SDL_RenderFillRectF(renderer_, &dest);
  // Back to blending, which the next translucent fill expects.
  if (rect.color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  Queued();
}

// Placed as SDL places fills (position and size truncated, at least one pixel).
void FrameDrawer::FillDirect(const render::DrawRect& rect) {
  // An x of 10.7 becomes 10 and a width of 0.4 becomes 1, so a thin line does not vanish.
  const SDL_Rect area{static_cast<int>(rect.dest.x), static_cast<int>(rect.dest.y),
                      std::max(static_cast<int>(rect.dest.w), 1), std::max(static_cast<int>(rect.dest.h), 1)};
  if (rect.color.a == 255) {
    const render::Color c = rect.color;
    SDL_Rect clipped = area;
    SDL_FillRect(direct_, &clipped, SDL_MapRGBA(direct_->format, c.r, c.g, c.b, 255));
    return;
  }
  FillBlended(*direct_, area, rect.color);
}

void FrameDrawer::DrawText(const render::DrawText& text) {
  if (text.text.empty() || text.color.a == 0 || !Usable(text.box)) return;
  // When fitText is given it alone decides the size, so the size holds steady while the drawn text
  // changes.
  const int size = fonts_.FitSize(text.font, text.size, text.minSize, text.fitText.empty() ? text.text : text.fitText,
                                  text.box.w, text.box.h);
  TTF_Font* font = fonts_.Get(text.font, size);
  if (!font) return;

  const std::vector<std::string_view> rows = Rows(text.text);
  const float lineHeight = static_cast<float>(TTF_FontLineSkip(font));
  const float blockHeight = lineHeight * static_cast<float>(rows.size());
  // The rows are placed as one block, so vertical alignment applies to the whole text and not to
  // each row.
  float y = Place(Vertical(text.align), text.box.y, text.box.h, blockHeight);
  const Axis across = Horizontal(text.align);
  std::string row;
  for (std::string_view view : rows) {
    row.assign(view);
    // The row is requested at full alpha and the real alpha is applied when it is copied, so one
    // rendered row can serve every step of a fade.
    const TextRow rendered = texts_.Get(font, row, SDL_Color{text.color.r, text.color.g, text.color.b, 255});
    const float x = Place(across, text.box.x, text.box.w, static_cast<float>(rendered.width));
    if (rendered.surface) {
      // Place has already rounded x and y, and line heights are whole numbers, so these casts lose
      // nothing.
      SDL_Rect at{static_cast<int>(x), static_cast<int>(y), rendered.width, rendered.height};
      SDL_SetSurfaceAlphaMod(rendered.surface, text.color.a);
      Flush();
      SDL_BlitSurface(rendered.surface, nullptr, direct_, &at);
    } else if (rendered.texture) {
      const SDL_FRect dest{x, y, static_cast<float>(rendered.width), static_cast<float>(rendered.height)};
      SDL_SetTextureAlphaMod(rendered.texture, text.color.a);
      SDL_RenderCopyF(renderer_, rendered.texture, nullptr, &dest);
      Queued();
    }
    // Advances even when the row drew nothing, which keeps the rows below a blank one in place.
    y += lineHeight;
  }
}

}  // namespace engine::sdl
