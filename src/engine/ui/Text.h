#pragma once
// A block of UI text. With richText on, markup tags (<b>, <i>, <color=...>,
// <size=...>) are taken out before drawing; the draw list has one style per block.

#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public ComponentOf<Text, Graphic> {
 public:
  Text() { color = {0, 0, 0, 1}; }

  std::string text;
  std::string font;  // family name; empty for the default
  int fontSize = 24;
  render::TextAlign alignment = render::TextAlign::UpperLeft;
  bool richText = true;
  // Above 0: drawn smaller, down to this size, where the text would overflow
  // its rectangle at fontSize ("minSize" in a layout).
  int minSize = 0;
  // Set by code that reveals a text bit by bit: the whole text, whose fit
  // decides the size, so the size holds while the text grows. Empty: the
  // text itself.
  std::string fitText;

  void Describe(FieldVisitor& f) override;
  void Draw(DrawContext& context) override;

  // The text as drawn: markup removed when richText is on.
  std::string DisplayText() const;
};

// Removes <tag>, <tag=value> and </tag> markup of the usual rich-text tags.
std::string StripRichText(const std::string& text);

}  // namespace engine
