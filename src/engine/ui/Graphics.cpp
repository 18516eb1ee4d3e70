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

void Text::Configure(Fields& fields) {
  Graphic::Configure(fields);
  if (!fields.Read("text", text)) text = fields.Text();
  fields.Read("font", font);
  fields.Read("size", fontSize);
  fields.Read("rich", richText);
  using A = render::TextAlign;
  fields.ReadEnum<A>("align", alignment,
                     {{"UpperLeft", A::UpperLeft}, {"UpperCenter", A::UpperCenter}, {"UpperRight", A::UpperRight},
                      {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter},
                      {"MiddleRight", A::MiddleRight}, {"LowerLeft", A::LowerLeft},
                      {"LowerCenter", A::LowerCenter}, {"LowerRight", A::LowerRight}});
}

void Text::Draw(DrawContext& context) {
  const render::Color tint = DrawContext::ToColor(color, context.Alpha());
  if (tint.a == 0 || text.empty()) return;
  context.List().commands.push_back(
      render::DrawText{DisplayText(), font, fontSize, tint, context.ScreenRect(), alignment});
}

std::string Text::DisplayText() const { return richText ? StripRichText(text) : text; }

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
    out.push_back(text[i++]);
  }
  return out;
}

}  // namespace engine
