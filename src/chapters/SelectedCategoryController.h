#pragma once
// A tab row beside a list: each tab shows its "selected" picture while its
// sub-panel is active, else its "unselected" one. The first tab uses pair 1,
// the two middle tabs pair 2, the last tab pair 3.

#include <optional>

#include "engine/assets/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"

namespace game {

class SelectedCategoryController : public engine::ComponentOf<SelectedCategoryController> {
 public:
  engine::ObjectId basic = 0, sminka = 0, odeca = 0, aksesoari = 0;  // tab images
  std::optional<engine::Sprite> unselected1, selected1, unselected2, selected2, unselected3, selected3;
  engine::ObjectId basicSubcat = 0, sminkaSubcat = 0, odecaSubcat = 0, aksesoariSubcat = 0;

  void Describe(engine::FieldVisitor& f) override;
  void DetermineSelection();
};

}  // namespace game
