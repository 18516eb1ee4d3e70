#pragma once
// The outfit and hairstyle vocabularies with the sheets their pictures live
// in, and the player figures inside the two-person composite objects.

#include <optional>
#include <string_view>

namespace game::stage {

// Sheet of an outfit; unlisted names (the default "Default" among them) are in "Texture/girl_texture".
std::string_view OutfitSheet(std::string_view outfit);
// Sheet of a hairstyle; unlisted names (the default "Straight" among them) are in "Texture/girl_texture".
std::string_view HairSheet(std::string_view hairstyle);

// The player's figure inside a composite object of the kiss scenes.
struct CompositeFigure {
  std::string_view actorName;  // "MeMichael", ...
  std::string_view object;     // "Canvas/Panel/Talk/Me_Michael"
  std::string_view body;       // image paths from the scene roots
  std::string_view hairBack;
  std::string_view hairFront;
};

// The figure for "MeMichael", "MeSteven" or "MeAndrew"; none for a book actor.
std::optional<CompositeFigure> CompositeFor(std::string_view actorName);
// The figures in the order the scene start looks for them.
inline constexpr std::string_view kCompositeSearchOrder[] = {"MeMichael", "MeSteven", "MeAndrew"};

}  // namespace game::stage
