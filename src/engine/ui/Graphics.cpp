/*
 * Turns images and texts into commands on the frame's draw list, adding none for a fully
 * transparent one. Colours are combined with the context's alpha, and rich text loses its markup
 * before it is queued.
 */
#include <array>
#include <string_view>

#include "engine/scene/DrawContext.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

void Image::Draw(DrawContext& context) {
  const render::Color tint = DrawContext::ToColor(color, context.Alpha());
  if (tint.a == 0) return;
  const render::RectF dest = context.ScreenRect();
  if (sprite) {
    context.List().commands.push_back(
        render::DrawSprite{sprite->picture, sprite->source, dest, context.ScreenRotationDegrees(), tint});
  } else {
    context.List().commands.push_back(render::DrawRect{dest, tint});
  }
}

namespace {
// In the order of render::TextAlign.
constexpr std::array<std::string_view, 9> kAlignments = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                         "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                         "LowerLeft",  "LowerCenter",  "LowerRight"};
}  // namespace

void Text::Describe(FieldVisitor& f) {
  Graphic::Describe(f);
  f.TextOrBody("text", text);
  f.Field("font", font);
  f.Field("size", fontSize);
  f.Field("minSize", minSize);
  f.Field("rich", richText);
  // The stored enum is matched to its word by position, so the name table must keep the order of
  // the enum.
  f.Enum("align", alignment, kAlignments);
}

void Text::Draw(DrawContext& context) {
  const render::Color tint = DrawContext::ToColor(color, context.Alpha());
  // Tests the raw text: a string made only of tags passes and queues an empty display text.
  if (tint.a == 0 || text.empty()) return;
  context.List().commands.push_back(
      render::DrawText{DisplayText(), font, fontSize, tint, context.ScreenRect(), alignment, minSize,
                       fitText.empty() ? std::string() : (richText ? StripRichText(fitText) : fitText)});
}

std::string Text::DisplayText() const { return richText ? StripRichText(text) : text; }

// Drops known tags and keeps everything else. In "<color=red>Hi</color>" the name is cut at '='
// and a leading slash is ignored, so both tags match "color" and "Hi" remains. Names are
// case-sensitive: "<B>" stays.
std::string StripRichText(const std::string& text) {
  static constexpr std::array<std::string_view, 6> kTags = {"b", "i", "color", "size", "material", "quad"};
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const auto close = text.find('>', i);
      if (close != std::string::npos) {
        std::string_view tag(text.data() + i + 1, close - i - 1);
        if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
        const auto eq = tag.find('=');
        const std::string_view name = tag.substr(0, eq);
        bool known = false;
        for (std::string_view k : kTags) known = known || k == name;
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    // An unknown tag or an unclosed '<' loses nothing: one character is copied and the scan
    // resumes right after it. In "<<b>" the first '<' is kept, then "<b>" is recognised and
    // dropped.
    out.push_back(text[i++]);
  }
  return out;
}

}  // namespace engine
