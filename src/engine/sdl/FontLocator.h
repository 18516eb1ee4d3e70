#pragma once
// Turns a font family name into a font file through fontconfig. Families that
// are not installed fall back to the default family, so a missing font shows
// text in another face instead of none.

#include <filesystem>
#include <string>

namespace engine::sdl {

struct FontMatch {
  std::filesystem::path file;  // empty when nothing was found
  bool fallback = false;       // true when the default family stood in
  std::string error;           // why file is empty
  bool ok() const { return !file.empty(); }
};

class FontLocator {
 public:
  static constexpr const char* kDefaultFamily = "DejaVu Sans";

  // An empty family means the default one.
  static FontMatch Find(const std::string& family);
};

}  // namespace engine::sdl
