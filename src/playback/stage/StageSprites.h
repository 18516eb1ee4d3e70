#pragma once
// Sprite lookups of the stage: actors' emotion faces, outfit and hair
// pictures, answer thumbnails. Sheets come through the engine's asset cache,
// so a sheet is read from disk once and every later lookup is a search of
// the cached table.

#include <optional>
#include <span>
#include <string_view>

#include "engine/assets/Sprite.h"

namespace engine {
class Assets;
class Log;
}  // namespace engine

namespace game {

struct ActorData;

namespace stage {

// The face of actor for the emotion named nameEmo ("Joy", ...) from the sheet
// "Texture/" + actor.texture: the sprite named after the actor with every
// "_Phone" removed, "_" and the emotion. "null" or a missing sprite gives
// none; the miss is logged except for the plain narrators, which have no faces.
std::optional<engine::Sprite> GetSpriteEmotion(engine::Assets& assets, engine::Log& log, std::string_view nameEmo,
                                               const ActorData& actor);

// The sprite name in the sheet pathTexture; none, silently, for "null", a
// missing sheet or a missing name.
std::optional<engine::Sprite> GetSpriteByName(engine::Assets& assets, std::string_view name,
                                              std::string_view pathTexture);

// The sprite name in an already loaded list; none, logged, for "null" or a miss.
std::optional<engine::Sprite> GetSpriteFromSpriteArray(engine::Log& log, std::span<const engine::Sprite> sprites,
                                                       std::string_view name);

// The first sprite of the picture or sheet "Textures/" + texName, or none.
std::optional<engine::Sprite> GetTexture2D(engine::Assets& assets, std::string_view texName);

}  // namespace stage
}  // namespace game
