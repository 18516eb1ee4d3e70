/*
 * Answers questions about the player's look from constant tables: which sheet holds an outfit or
 * hairstyle, and which image paths make up the player inside a two-person object. Nothing is
 * loaded or changed here. The returned views point at string literals, so they stay valid for the
 * whole run.
 */
#include "playback/stage/Wardrobe.h"

#include <array>
#include <utility>

namespace game::stage {

namespace {

using Row = std::pair<std::string_view, std::string_view>;

constexpr std::string_view kDefaultSheet = "Texture/girl_texture";

// Outfits and hairstyles share some words but need separate tables: "Wedding" is in
// "Texture/Bg_Restoran" as an outfit and in "Texture/other_texture9" as a hairstyle.
constexpr std::array kOutfits{
    Row{"Elegant", "Texture/other_texture2"},  Row{"Costume", "Texture/other_texture3"},
    Row{"Prom", "Texture/other_texture3"},     Row{"Swimsuit", "Texture/other_texture5"},
    Row{"Hipster", "Texture/other_texture7"},  Row{"Boho", "Texture/other_texture7"},
    Row{"AllBlack", "Texture/other_texture7"}, Row{"Party", "Texture/other_texture7"},
    Row{"Retro", "Texture/other_texture7"},    Row{"Christmas", "Texture/other_texture8"},
    Row{"Wedding", "Texture/Bg_Restoran"},
};

constexpr std::array kHairstyles{
    Row{"Hipster", "Texture/other_texture7"},   Row{"Boho", "Texture/other_texture7"},
    Row{"Short", "Texture/other_texture7"},     Row{"LongBraid", "Texture/other_texture7"},
    Row{"Party", "Texture/other_texture7"},     Row{"Pink", "Texture/other_texture7"},
    Row{"Wedding", "Texture/other_texture9"},
};

// The size parameter lets tables of different lengths share one search. Matching is exact and
// case-sensitive, so "party" misses "Party" and gets the default sheet.
template <std::size_t N>
std::string_view SheetIn(const std::array<Row, N>& table, std::string_view name) {
  for (const auto& [word, sheet] : table)
    if (word == name) return sheet;
  return kDefaultSheet;
}

// The front hair sits one level deeper, under "You/Image", than the body and back hair. These
// paths have to match the scene's object tree.
constexpr std::array kComposites{
    CompositeFigure{"MeMichael", "Canvas/Panel/Talk/Me_Michael", "Canvas/Panel/Talk/Me_Michael/You/Telo",
                    "Canvas/Panel/Talk/Me_Michael/You/Kosa_Iza", "Canvas/Panel/Talk/Me_Michael/You/Image/Kosa_Ispred"},
    CompositeFigure{"MeSteven", "Canvas/Panel/Talk/Me_Steven", "Canvas/Panel/Talk/Me_Steven/You/Telo",
                    "Canvas/Panel/Talk/Me_Steven/You/Kosa_Iza", "Canvas/Panel/Talk/Me_Steven/You/Image/Kosa_Ispred"},
    CompositeFigure{"MeAndrew", "Canvas/Panel/Talk/Me_Andrew", "Canvas/Panel/Talk/Me_Andrew/You/Telo",
                    "Canvas/Panel/Talk/Me_Andrew/You/Kosa_Iza", "Canvas/Panel/Talk/Me_Andrew/You/Image/Kosa_Ispred"},
};

}  // namespace

std::string_view OutfitSheet(std::string_view outfit) { return SheetIn(kOutfits, outfit); }
std::string_view HairSheet(std::string_view hairstyle) { return SheetIn(kHairstyles, hairstyle); }

// The table's own actor names decide, so a new composite needs a row here, and an entry in
// kCompositeSearchOrder if the scene start is to look for it.
std::optional<CompositeFigure> CompositeFor(std::string_view actorName) {
  for (const CompositeFigure& figure : kComposites)
    if (figure.actorName == actorName) return figure;
  return std::nullopt;
}

}  // namespace game::stage
