#pragma once
// Open fonts by family and pixel size, and text measured with them. Both
// backends draw and measure through one cache, so layout and pixels agree.
// Fonts stay open for the cache's lifetime: callers may key on the pointer.

#include "engine/sdl/SdlHandles.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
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

  // The largest size from `size` down to `minSize` at which every row of
  // utf8 is at most `width` wide and the rows, a line height each, stack
  // within `height`; `minSize` when none is (the text overflows the least
  // there). `size` itself when minSize is 0 or not below it. Remembered per
  // text: a bubble asks again every frame.
  int FitSize(const std::string& family, int size, int minSize, const std::string& utf8, float width, float height);

 private:
  const std::filesystem::path& FileFor(const std::string& family);
  void Report(const std::string& key, const std::string& text);

  Log* log_;
  bool ready_ = false;
  std::unordered_map<std::string, std::filesystem::path> files_;  // empty path = none
  std::map<std::pair<std::filesystem::path, int>, FontHandle> fonts_;
  std::set<std::string> reported_;
  struct FitKey {
    std::string family, text;
    int size, minSize;
    float width, height;
    bool operator<(const FitKey& o) const {
      return std::tie(family, text, size, minSize, width, height) <
             std::tie(o.family, o.text, o.size, o.minSize, o.width, o.height);
    }
  };
  std::map<FitKey, int> fits_;
};

}  // namespace engine::sdl
