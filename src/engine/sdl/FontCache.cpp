/*
 * Turns a family and pixel size into an open font and measures text with it, remembering the
 * result of each step. A request goes from family to file, then from file and size to font. Width
 * and LineHeight both start with that lookup, and FitSize tries sizes by calling them. Failures
 * are remembered like successes, so asking again every frame neither searches nor opens anything
 * twice.
 */
#include "engine/sdl/FontCache.h"

#include "engine/log/Log.h"
#include "engine/sdl/FontLocator.h"

#include <algorithm>
#include <string_view>

namespace engine::sdl {

FontCache::FontCache(Log* log) : log_(log) {
  // TTF_Init counts its callers, so several caches may live side by side.
  ready_ = TTF_Init() == 0;
  if (!ready_) Report("init", std::string("FONT: Failed to start the font library: ") + TTF_GetError());
}

FontCache::~FontCache() {
  fonts_.clear();  // fonts must close before the library does
  if (ready_) TTF_Quit();
}

// The key decides what counts as the same problem: a second report under a known key is dropped,
// even if its text differs.
void FontCache::Report(const std::string& key, const std::string& text) {
  if (!reported_.insert(key).second) return;
  if (log_) log_->Error(text);
}

const std::filesystem::path& FontCache::FileFor(const std::string& family) {
  auto found = files_.find(family);
  if (found != files_.end()) return found->second;
  FontMatch match = FontLocator::Find(family);
  if (!match.ok()) {
    Report("family:" + family, "FONT: [" + family + "] " + match.error);
  } else if (match.fallback && log_) {
    log_->Warning("FONT: [" + family + "] Family not installed, using " + match.file.string());
  }
  // An empty path is stored when nothing matched, which stops later calls from searching again.
  // The returned reference stays valid as the map grows, because unordered_map does not move its
  // elements.
  return files_.emplace(family, std::move(match.file)).first->second;
}

TTF_Font* FontCache::Get(const std::string& family, int size) {
  if (!ready_) return nullptr;
  size = std::clamp(size, kMinSize, kMaxSize);
  const std::filesystem::path& file = FileFor(family);
  if (file.empty()) return nullptr;
  // Keyed by file, not family, so two families that resolve to the same file share one font and
  // one pointer.
  auto key = std::make_pair(file, size);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second.get();

  FontHandle font(TTF_OpenFont(file.c_str(), size));
  if (!font) Report("file:" + file.string(), "FONT: [" + file.string() + "] Failed to open font: " + TTF_GetError());
  // A failed open is cached as null too, so a broken file is tried once.
  return fonts_.emplace(std::move(key), std::move(font)).first->second.get();
}

float FontCache::Width(const std::string& family, int size, const std::string& utf8) {
  TTF_Font* font = Get(family, size);
  if (!font) return 0;
  int widest = 0;
  std::string_view rest = utf8;
  std::string row;
  while (true) {
    const std::size_t end = rest.find('\n');
    row.assign(rest.substr(0, end));
    int w = 0, h = 0;
    // An empty row has no width to add, so it is not measured.
    if (!row.empty() && TTF_SizeUTF8(font, row.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return static_cast<float>(widest);
}

float FontCache::LineHeight(const std::string& family, int size) {
  TTF_Font* font = Get(family, size);
  return font ? static_cast<float>(TTF_FontLineSkip(font)) : 0.0f;
}

int FontCache::FitSize(const std::string& family, int size, int minSize, const std::string& utf8, float width,
                       float height) {
  if (minSize <= 0 || minSize >= size) return size;
  minSize = std::clamp(minSize, kMinSize, kMaxSize);
  FitKey key{family, utf8, size, minSize, width, height};
  if (auto found = fits_.find(key); found != fits_.end()) return found->second;
  // Rows are one more than the newlines: "a\nb" has one newline and two rows.
  const auto rows = static_cast<float>(std::count(utf8.begin(), utf8.end(), '\n') + 1);
  int fit = minSize;
  // From 30 down to 20 this tests 30 to 21; 20 is the answer left over and is never measured.
  // Without a font both measures are 0, so the first size passes for any box that is not negative.
  for (int s = size; s > minSize; --s) {
    if (Width(family, s, utf8) <= width && rows * LineHeight(family, s) <= height) {
      fit = s;
      break;
    }
  }
  // Texts change line by line; a bounded memory is enough for the ones on screen.
  if (fits_.size() >= 256) fits_.clear();
  fits_.emplace(std::move(key), fit);
  return fit;
}

}  // namespace engine::sdl
