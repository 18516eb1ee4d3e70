#pragma once
// Open fonts by family and pixel size, and text measured with them. Both
// backends draw and measure through one cache, so layout and pixels agree.
// Fonts stay open for the cache's lifetime: callers may key on the pointer.

#include "engine/sdl/SdlHandles.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine {
class Log;
}

namespace engine::sdl {

class FontCache {
 public:
  // Sizes outside this range are clamped; a typo in content must not ask for
  // a gigabyte glyph atlas.
  static constexpr int kMinSize = 1;
  static constexpr int kMaxSize = 512;

  explicit FontCache(Log* log = nullptr);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Null when no font could be opened (reported once per family).
  TTF_Font* Get(const std::string& family, int size);

  // Widest row of utf8 (rows split at '\n'); 0 without a font.
  float Width(const std::string& family, int size, const std::string& utf8);
  float LineHeight(const std::string& family, int size);

 private:
  const std::filesystem::path& FileFor(const std::string& family);
  void Report(const std::string& key, const std::string& text);

  Log* log_;
  bool ready_ = false;
  std::unordered_map<std::string, std::filesystem::path> files_;  // empty path = none
  std::map<std::pair<std::filesystem::path, int>, FontHandle> fonts_;
  std::set<std::string> reported_;
};

}  // namespace engine::sdl
