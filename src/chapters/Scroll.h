#pragma once
// The chapter row: a horizontal, scrollable row of items copied from a
// hidden template ("ButtonEmpty", never destroyed), each with the item
// behaviour attached by its registered type name and given its data. The
// row can bring a chapter into view. Its parent carries the scroll view;
// the row itself the horizontal layout group.
//
// After a list is filled the row tells every item about the language at the
// end of the frame; refreshPrice asks them to refresh their unlock data.

#include <any>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"

namespace game {

class Scroll : public engine::ComponentOf<Scroll> {
 public:
  static constexpr const char* kTemplate = "ButtonEmpty";

  engine::ObjectId buttonEmpty = 0;  // scene-set; else the child "ButtonEmpty"
  bool refreshLaguage = false;
  bool refreshPrice = false;
  std::string tempNameScrollTo;

  void Describe(engine::FieldVisitor& f) override;
  void Awake() override;
  void LateUpdate() override;
  int IdleFrames(float /*deltaTime*/, int limit) const override {
    return refreshLaguage || refreshPrice ? 0 : limit;
  }

  void AddList(const std::string& name, const std::vector<std::any>& listItems);
  engine::SceneObject* AddButton();
  engine::SceneObject* AddButton(const std::string& componentName, const std::any& data);
  void ClearScroll();
  void ScrollToLast();
  void ScrollToPosition();

 private:
  engine::SceneObject* Template() const;
  std::vector<engine::SceneObject*> Items() const;
};

}  // namespace game
