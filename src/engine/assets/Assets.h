#pragma once
// Loads and caches the engine's data assets through the resource loader:
// sprite sheets, animator controllers and audio clips. Failures are logged
// once per asset, naming the resource path, and give nothing.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Sprite.h"

namespace engine {

class Log;
class ResourceLoader;
struct AnimatorController;

class Assets {
 public:
  static constexpr std::string_view kPictureExtensions[] = {".png"};
  static constexpr std::string_view kAudioExtensions[] = {".ogg", ".wav", ".mp3", ".flac"};

  Assets(const ResourceLoader& resources, Log& log);
  ~Assets();

  // A sheet by resource path: "<path>.xml" describing a picture, or a bare
  // "<path>.png", which is one sprite named after the file.
  const SpriteSheet* Sheet(std::string_view resourcePath);
  // "Sheet/Path#SpriteName", or a bare sheet path for its first sprite.
  std::optional<Sprite> SpriteByRef(std::string_view reference);
  const AnimatorController* Controller(std::string_view resourcePath);
  std::optional<AudioClip> Clip(std::string_view resourcePath);

  // Width and height of a PNG file from its header; {0, 0} when unreadable.
  static std::pair<int, int> PngSize(const std::filesystem::path& file);

 private:
  const ResourceLoader& resources_;
  Log& log_;
  std::map<std::string, std::unique_ptr<SpriteSheet>, std::less<>> sheets_;       // null: failed
  std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> controllers_;
  std::map<std::string, std::optional<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
