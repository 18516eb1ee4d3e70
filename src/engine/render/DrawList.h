#pragma once
// What one frame draws, in reference-resolution pixels (origin top left,
// y down). The scene builds a DrawList; a backend turns it into pixels. The
// scene never talks to a graphics library directly, which keeps the headless
// runner and the window backend drawing the very same frame.

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace engine::render {

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const Color&, const Color&) = default;
};

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const RectF&, const RectF&) = default;
};

enum class TextAlign {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// A picture (or a rectangle of one, for sprite sheets) stretched into dest,
// rotated about the centre of dest, tinted and faded by tint.
struct DrawSprite {
  std::filesystem::path picture;  // file already resolved by the resource loader
  RectF source;                   // pixels in the picture; w == 0 means the whole picture
  RectF dest;
  float rotationDegrees = 0;      // clockwise on screen
  Color tint;
};

struct DrawRect {
  RectF dest;
  Color color;
};

// One block of UTF-8 text, already wrapped into rows (separated by '\n') and,
// for right-to-left languages, already shaped into display order.
struct DrawText {
  std::string text;
  std::string font;  // family name found through fontconfig; empty = default
  int size = 24;     // pixels
  Color color{0, 0, 0, 255};
  RectF box;
  TextAlign align = TextAlign::UpperLeft;
  // Above 0: the backend may draw smaller, down to this size, so that every
  // row fits the box's width and the rows its height.
  int minSize = 0;
  // The text whose fit decides that size when it is not the text drawn: a
  // line typed out bit by bit keeps the size its whole text needs.
  std::string fitText{};
};

using DrawCommand = std::variant<DrawSprite, DrawRect, DrawText>;

struct DrawList {
  int width = 540;   // reference resolution
  int height = 960;
  Color clear{0, 0, 0, 255};
  std::vector<DrawCommand> commands;
};

// Measures text the way the drawing backend will draw it, so layout code can
// wrap lines without knowing the backend.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual float Width(const std::string& font, int size, const std::string& utf8) = 0;
  virtual float LineHeight(const std::string& font, int size) = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Draw(const DrawList& frame) = 0;
  // Writes the last drawn frame as a PNG; false when that failed.
  virtual bool SavePng(const std::filesystem::path& file) = 0;
};

}  // namespace engine::render
