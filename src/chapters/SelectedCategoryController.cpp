/*
 * Sets the four tab pictures from whichever sub-panels are active at the moment of the call. No
 * selection is stored, so DetermineSelection has to run again after a panel opens or closes.
 */
#include "chapters/SelectedCategoryController.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Image.h"

namespace game {

void SelectedCategoryController::Describe(engine::FieldVisitor& f) {
  f.Object("basic", basic);
  f.Object("sminka", sminka);
  f.Object("odeca", odeca);
  f.Object("aksesoari", aksesoari);
  f.Field("unselected1", unselected1);
  f.Field("selected1", selected1);
  f.Field("unselected2", unselected2);
  f.Field("selected2", selected2);
  f.Field("unselected3", unselected3);
  f.Field("selected3", selected3);
  f.Object("basicSubcat", basicSubcat);
  f.Object("sminkaSubcat", sminkaSubcat);
  f.Object("odecaSubcat", odecaSubcat);
  f.Object("aksesoariSubcat", aksesoariSubcat);
}

void SelectedCategoryController::DetermineSelection() {
  // The sprites are references to the component's own fields, which outlive this local table, so
  // building it copies no picture.
  struct Tab {
    engine::ObjectId image, panel;
    const std::optional<engine::Sprite>& unselected;
    const std::optional<engine::Sprite>& selected;
  };
  const Tab tabs[] = {{basic, basicSubcat, unselected1, selected1},
                      {sminka, sminkaSubcat, unselected2, selected2},
                      {odeca, odecaSubcat, unselected2, selected2},
                      {aksesoari, aksesoariSubcat, unselected3, selected3}};
  for (const Tab& tab : tabs) {
    engine::SceneObject* holder = tab.image ? Tree().FindById(tab.image) : nullptr;
    auto* image = holder ? holder->GetComponent<engine::Image>() : nullptr;
    // A tab whose object or image is missing is passed over; the others are still set.
    if (!image) continue;
    engine::SceneObject* panel = tab.panel ? Tree().FindById(tab.panel) : nullptr;
    // A missing panel counts as closed, and so does one that is switched on under an inactive
    // parent.
    image->sprite = panel && panel->ActiveInHierarchy() ? tab.selected : tab.unselected;
  }
}

}  // namespace game
