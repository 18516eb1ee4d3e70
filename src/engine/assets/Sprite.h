#pragma once
// A sprite: a named rectangle of a picture. Sprite sheets are a picture plus
// a table of named rectangles (see docs/content-formats.md).

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

struct Sprite {
  std::string name;
  std::filesystem::path picture;  // resolved file
  render::RectF source;           // pixels in the picture
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

struct SpriteSheet {
  std::string resourcePath;
  std::filesystem::path picture;
  int width = 0, height = 0;
  std::vector<Sprite> sprites;

  const Sprite* Find(std::string_view name) const {
    for (const Sprite& s : sprites)
      if (s.name == name) return &s;
    return nullptr;
  }
};

struct AudioClip {
  std::string resourcePath;
  std::filesystem::path file;
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace engine
