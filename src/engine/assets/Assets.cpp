/*
 * Turns resource paths into sprite sheets, animator controllers and audio clips, keeping the
 * outcome of each lookup in a map. Each loader searches its map first, then inserts an empty entry
 * before it touches the disk and fills it only on success. An early return therefore leaves the
 * empty entry behind, and later calls answer from it without loading or logging again. Nothing
 * here erases entries, so the sheet and controller pointers handed out stay valid as long as the
 * Assets object lives. Sprites and clips are returned as copies.
 */
#include "engine/assets/Assets.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/log/Log.h"
#include "engine/resources/ResourceLoader.h"

namespace engine {

namespace {

// Keeps the trailing slash so a file name can be appended directly: "UI/Icons/set" gives
// "UI/Icons/", and "set" gives an empty string.
std::string FolderOf(std::string_view resourcePath) {
  const auto slash = resourcePath.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(resourcePath.substr(0, slash + 1));
}

std::string LastSegment(std::string_view resourcePath) {
  const auto slash = resourcePath.rfind('/');
  return std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
}

}  // namespace

Assets::Assets(const ResourceLoader& resources, Log& log) : resources_(resources), log_(log) {}
// Defined here because the header only forward-declares AnimatorController, and destroying the
// map's unique_ptr needs the complete type.
Assets::~Assets() = default;

std::pair<int, int> Assets::PngSize(const std::filesystem::path& file) {
  // Through the loader, so a picture of the content is read beneath its root.
  const auto bytes = ResourceLoader::ReadFile(file, 24);
  // 24 bytes are enough: 8 of signature, 8 for the first chunk's length and type, then 4 each for
  // width and height.
  if (!bytes || bytes.value().size() < 24) return {0, 0};
  // Read as unsigned, since with a signed char the 0x89 of the signature would compare as a
  // negative number.
  const auto* header = reinterpret_cast<const unsigned char*>(bytes.value().data());
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(kSignature, kSignature + 8, header)) return {0, 0};
  auto be32 = [&](int at) {
    // PNG stores numbers with the highest byte first: the bytes 0, 0, 2, 128 give 2 * 256 + 128 =
    // 640.
    return static_cast<int>((header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]);
  };
  return {be32(16), be32(20)};
}

const SpriteSheet* Assets::Sheet(std::string_view resourcePath) {
  if (auto it = sheets_.find(resourcePath); it != sheets_.end()) return it->second.get();
  auto& slot = sheets_[std::string(resourcePath)];

  auto sheet = std::make_unique<SpriteSheet>();
  sheet->resourcePath = std::string(resourcePath);
  static constexpr std::string_view kDescriptor[] = {".xml"};
  // The descriptor is tried first, so it wins over a bare picture at the same path.
  auto descriptor = resources_.Resolve(resourcePath, kDescriptor);
  if (!descriptor) {
    // No table: a bare picture is a sheet of one sprite.
    auto picture = resources_.Resolve(resourcePath, kPictureExtensions);
    if (!picture) {
      log_.Error("ASSETS: [" + std::string(resourcePath) + "] no sprite sheet or picture: " + picture.error());
      return nullptr;
    }
    sheet->picture = picture.value();
    std::tie(sheet->width, sheet->height) = PngSize(sheet->picture);
    // If the header could not be read, this sprite gets a 0 by 0 rectangle and the sheet still
    // counts as loaded.
    sheet->sprites.push_back({LastSegment(resourcePath), sheet->picture,
                              {0, 0, static_cast<float>(sheet->width), static_cast<float>(sheet->height)}});
    slot = std::move(sheet);
    return slot.get();
  }

  auto text = resources_.LoadText(resourcePath);
  pugi::xml_document doc;
  // Missing text is parsed as an empty string, so a failed load, bad XML and a wrong root element
  // all end in the one report below.
  const std::string body = text ? text.value() : std::string();
  const auto parsed = doc.load_buffer(body.data(), body.size());
  const pugi::xml_node root = doc.child("SpriteSheet");
  if (!text || !parsed || !root) {
    log_.Error("ASSETS: [" + std::string(resourcePath) + "] unreadable sprite sheet" +
               (parsed ? std::string() : std::string(": ") + parsed.description()));
    return nullptr;
  }
  const std::string pictureName = root.attribute("picture").as_string();
  std::filesystem::path pictureFile(pictureName);
  const std::string ext = pictureFile.extension().string();
  // The picture is named relative to the descriptor: "icons.png" in "UI/set" resolves as
  // "UI/icons" with the extension ".png". The extension has to be copied out before this line,
  // because replace_extension changes pictureFile itself.
  const std::string pictureResource = FolderOf(resourcePath) + pictureFile.replace_extension().string();
  // The view points into ext, which must stay alive until Resolve returns. A name without an
  // extension is taken as ".png".
  const std::string_view extensions[] = {ext.empty() ? std::string_view(".png") : std::string_view(ext)};
  auto picture = resources_.Resolve(pictureResource, extensions);
  if (pictureName.empty() || !picture) {
    // The loader's reason tells a missing picture from one refused for leading outside.
    log_.Error("ASSETS: [" + std::string(resourcePath) + "] picture \"" + pictureName + "\" " +
               (pictureName.empty() ? std::string("not found") : "unusable: " + picture.error()));
    return nullptr;
  }
  sheet->picture = picture.value();
  std::tie(sheet->width, sheet->height) = PngSize(sheet->picture);
  for (pugi::xml_node s : root.children("Sprite")) {
    Sprite sprite{s.attribute("name").as_string(), sheet->picture,
                  {s.attribute("x").as_float(0), s.attribute("y").as_float(0), s.attribute("w").as_float(0),
                   s.attribute("h").as_float(0)}};
    // A missing w or h was read as 0 and is caught here, while a missing x or y simply means the
    // left or top edge. One bad entry costs only itself, not the sheet.
    if (sprite.name.empty() || sprite.source.w <= 0 || sprite.source.h <= 0) {
      log_.Error("ASSETS: [" + std::string(resourcePath) + "] sprite \"" + sprite.name +
                 "\" needs a name and a positive w and h; skipped");
      continue;
    }
    sheet->sprites.push_back(std::move(sprite));
  }
  slot = std::move(sheet);
  return slot.get();
}

std::optional<Sprite> Assets::SpriteByRef(std::string_view reference) {
  const auto hash = reference.find('#');
  // Without a '#', hash is npos and substr takes the whole reference. "UI/set#ok" splits into the
  // sheet "UI/set" and the sprite "ok".
  const std::string_view sheetPath = reference.substr(0, hash);
  const SpriteSheet* sheet = Sheet(sheetPath);
  if (!sheet) return std::nullopt;
  if (hash == std::string_view::npos) {
    // A table may load with no usable sprite in it, so front() needs this check.
    if (sheet->sprites.empty()) return std::nullopt;
    return sheet->sprites.front();
  }
  const std::string_view name = reference.substr(hash + 1);
  if (const Sprite* sprite = sheet->Find(name)) return *sprite;
  log_.Error("ASSETS: [" + std::string(sheetPath) + "] no sprite named \"" + std::string(name) + "\"");
  return std::nullopt;
}

const AnimatorController* Assets::Controller(std::string_view resourcePath) {
  if (auto it = controllers_.find(resourcePath); it != controllers_.end()) return it->second.get();
  auto& slot = controllers_[std::string(resourcePath)];
  auto text = resources_.LoadText(resourcePath);
  if (!text) {
    log_.Error("ASSETS: [" + std::string(resourcePath) + "] animator controller not found: " + text.error());
    return nullptr;
  }
  // A null from the parser stays in the map like a failed load, so the text is not parsed again.
  slot = ParseAnimatorController(text.value(), resourcePath, log_);
  return slot.get();
}

std::optional<AudioClip> Assets::Clip(std::string_view resourcePath) {
  if (auto it = clips_.find(resourcePath); it != clips_.end()) return it->second;
  auto& slot = clips_[std::string(resourcePath)];
  auto file = resources_.Resolve(resourcePath, kAudioExtensions);
  if (!file) {
    log_.Error("ASSETS: [" + std::string(resourcePath) + "] audio clip not found: " + file.error());
    return std::nullopt;
  }
  // Only the path is resolved and remembered; the audio data is not read here.
  slot = AudioClip{std::string(resourcePath), file.value()};
  return slot;
}

}  // namespace engine
