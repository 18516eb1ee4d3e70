// Wardrobe and hair: outfits are one body picture, hairstyles two (behind
// and in front of the face), from the sheets of the outfit and hairstyle
// tables. Only changes made to the player ("Me") go into the profile.
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Image.h"
#include "playback/stage/ActorManager.h"
#include "playback/stage/StageSprites.h"
#include "playback/stage/Wardrobe.h"
#include "progress/GlobalVariables.h"

namespace game {

namespace {

// Null while no story book is set, so both callers test the result before they write an outfit or
// hairstyle into it.
ActorData* RecordOf(std::string_view name) {
  StoryBook* book = GlobalVariables::storyBook.get();
  return book ? book->GetActorData(name) : nullptr;
}

}  // namespace

void ActorManager::ChangeClothes(const std::string& typeClothe, const std::string& actorName) {
  // A composite figure wears the player's pictures: its sprite name starts with "Me" whatever the
  // figure is called, while the image to change comes from the figure's own path. With typeClothe
  // "Red", a composite asks for "Me_Red" and an ordinary actor "Ana" for "Ana_Red".
  const auto composite = stage::CompositeFor(actorName);
  const std::string owner = composite ? std::string("Me") : actorName;
  const auto sprite =
      stage::GetSpriteByName(Tree().GetAssets(), owner + "_" + typeClothe, stage::OutfitSheet(typeClothe));
  if (sprite) {
    engine::SceneObject* body = nullptr;
    if (composite) {
      body = Tree().Find(composite->body);
    } else {
      // The record is written before the body is looked up, so the choice is kept even when the
      // actor has no object on stage to dress.
      if (ActorData* record = RecordOf(actorName)) record->clothes = typeClothe;
      engine::SceneObject* object = GetActor(actorName);
      body = object ? object->Find("Telo") : nullptr;
    }
    if (auto* image = body ? body->GetComponent<engine::Image>() : nullptr)
      image->sprite = sprite;
    else
      Log().Error("ActorManager: no body image \"Telo\" for \"" + actorName + "\" to dress in " + typeClothe);
  } else {
    Log().Error("Ne postoji tip odece : " + typeClothe);
  }
  // The test is on actorName, not owner: a composite also has the owner "Me", and dressing it
  // under its own name must leave the profile alone.
  if (actorName == "Me") GlobalVariables::SetMyClothes(typeClothe);
}

void ActorManager::ChangeHairStyle(const std::string& typeHair, const std::string& actorName) {
  Log().Info("Menjam hairstyle, promeniti sprite : " + typeHair);
  const auto composite = stage::CompositeFor(actorName);
  const std::string owner = composite ? std::string("Me") : actorName;
  const std::string_view sheet = stage::HairSheet(typeHair);
  const auto back = stage::GetSpriteByName(Tree().GetAssets(), owner + "_HairBack_" + typeHair, sheet);
  const auto front = stage::GetSpriteByName(Tree().GetAssets(), owner + "_HairFront_" + typeHair, sheet);
  // Both pictures must be found before the record or either container is touched; with one half
  // missing, the actor keeps the old hair, front and back.
  if (!back || !front) {
    Log().Error("Ne postoji tip frizure : " + typeHair);
  } else {
    engine::SceneObject* behind = nullptr;
    engine::SceneObject* inFront = nullptr;
    if (composite) {
      behind = Tree().Find(composite->hairBack);
      inFront = Tree().Find(composite->hairFront);
    } else {
      if (ActorData* record = RecordOf(actorName)) record->hair = typeHair;
      if (engine::SceneObject* object = GetActor(actorName)) {
        behind = object->Find("Kosa_Iza");
        inFront = object->Find("Kosa_Ispred");
      }
    }
    // A container that was not found is passed on as null; StyleHair answers false for it, so a
    // missing container and a missing child end in the same log line.
    if (!StyleHair(behind, typeHair, *back)) Log().Error("U hijerarhiji ne postoji kosa");
    if (!StyleHair(inFront, typeHair, *front)) Log().Error("U hijerarhiji ne postoji kosa");
  }
  // Another actor's hairstyle lives in that actor's record; the profile is the player's own.
  if (actorName == "Me") GlobalVariables::SetMyHairstyle(typeHair);
}

bool ActorManager::StyleHair(engine::SceneObject* container, const std::string& typeHair,
                             const engine::Sprite& sprite) {
  // Checked before the loop because the loop disables each picture whose name differs: without a
  // matching child the whole container would go blank. With children "A" and "B" and typeHair "B",
  // A's image is disabled and B's is enabled and given the sprite.
  if (!container || !container->Find(typeHair)) return false;
  for (engine::SceneObject* child : container->Children()) {
    auto* image = child->GetComponent<engine::Image>();
    if (!image) continue;
    const bool current = child->Name() == typeHair;
    image->SetEnabled(current);
    if (current) image->sprite = sprite;
  }
  return true;
}

void ActorManager::RestorePlayer() {
  // Copies: recording the player's choice rewrites these very fields.
  const std::string clothes = GlobalVariables::strMyChlothes;
  const std::string hair = GlobalVariables::strMyHairstyle;
  ChangeClothes(clothes, "Me");
  ChangeHairStyle(hair, "Me");
  for (std::string_view figure : stage::kCompositeSearchOrder) {
    const auto composite = stage::CompositeFor(figure);
    // The composite is used without a check, so each name in kCompositeSearchOrder must be one
    // that CompositeFor knows.
    if (!Tree().Find(composite->object)) continue;
    DressComposite(figure);
    return;
  }
}

// The figure must be a name CompositeFor knows; another name would be handled as an ordinary actor
// and its record overwritten with the player's choices.
void ActorManager::DressComposite(std::string_view figure) {
  const std::string clothes = GlobalVariables::strMyChlothes;
  const std::string hair = GlobalVariables::strMyHairstyle;
  ChangeClothes(clothes, std::string(figure));
  ChangeHairStyle(hair, std::string(figure));
}

}  // namespace game
