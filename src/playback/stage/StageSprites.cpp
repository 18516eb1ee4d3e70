/*
 * Looks sprites up by name in sheets from the asset cache and returns each hit as a copy. The
 * emotion lookup builds a sprite name and a sheet path from the actor, then goes through the plain
 * name lookup, so both treat a missing sheet or sprite alike. The word "null" stands for no
 * picture in the name lookups.
 */
#include "playback/stage/StageSprites.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "story/StoryRecords.h"

namespace game::stage {

namespace {

std::string WithoutPhone(std::string name) {
  constexpr std::string_view kPhone = "_Phone";
  // Erasing shifts the rest of the text left, so the search resumes at the same position:
  // "Ana_Phone_Phone" becomes "Ana".
  for (auto at = name.find(kPhone); at != std::string::npos; at = name.find(kPhone, at)) name.erase(at, kPhone.size());
  return name;
}

}  // namespace

std::optional<engine::Sprite> GetSpriteEmotion(engine::Assets& assets, engine::Log& log, std::string_view nameEmo,
                                               const ActorData& actor) {
  if (nameEmo != "null") {
    const std::string wanted = WithoutPhone(actor.name) + "_" + std::string(nameEmo);
    if (auto sprite = GetSpriteByName(assets, wanted, "Texture/" + actor.texture)) return sprite;
  }
  // The full name is compared, suffix included, so "Narator_Phone" would still be logged. A "null"
  // emotion also reaches this point.
  if (actor.name == "Narator" || actor.name == "Narator_Clock") return std::nullopt;
  log.Error("Ne postoji Emo sa imenom: " + actor.name + "_" + std::string(nameEmo) + " u tex " + actor.texture);
  return std::nullopt;
}

std::optional<engine::Sprite> GetSpriteByName(engine::Assets& assets, std::string_view name,
                                              std::string_view pathTexture) {
  if (name == "null") return std::nullopt;
  const engine::SpriteSheet* sheet = assets.Sheet(pathTexture);
  if (!sheet) return std::nullopt;
  if (const engine::Sprite* sprite = sheet->Find(name)) return *sprite;
  return std::nullopt;
}

std::optional<engine::Sprite> GetSpriteFromSpriteArray(engine::Log& log, std::span<const engine::Sprite> sprites,
                                                       std::string_view name) {
  if (name != "null")
    for (const engine::Sprite& sprite : sprites)
      if (sprite.name == name) return sprite;
  log.Error("Ne postoji Sprite sa imenom: " + std::string(name) + " , u zadatoj sliti");
  return std::nullopt;
}

std::optional<engine::Sprite> GetTexture2D(engine::Assets& assets, std::string_view texName) {
  const engine::SpriteSheet* sheet = assets.Sheet("Textures/" + std::string(texName));
  // An empty sheet has to be caught here, because front() needs at least one sprite.
  if (!sheet || sheet->sprites.empty()) return std::nullopt;
  return sheet->sprites.front();
}

}  // namespace game::stage
