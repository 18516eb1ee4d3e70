#pragma once
// The one walk over an object and everything below it: parents before their
// children, children in sibling order. The visitor may change the objects it
// is given but not add or remove children; walks that run callbacks (which
// may) take a snapshot of identities first and look each one up again.

#include <vector>

#include "engine/scene/Ids.h"
#include "engine/scene/SceneObject.h"

namespace engine {

template <typename Object, typename Visit>
void WalkSubtree(Object& top, Visit&& visit) {
  std::vector<Object*> stack{&top};
  while (!stack.empty()) {
    Object* object = stack.back();
    stack.pop_back();
    visit(*object);
    for (std::size_t i = object->ChildCount(); i-- > 0;) stack.push_back(object->Child(i));
  }
}

inline std::vector<ObjectId> SubtreeIds(const SceneObject& top) {
  std::vector<ObjectId> ids;
  WalkSubtree(top, [&](const SceneObject& object) { ids.push_back(object.Id()); });
  return ids;
}

}  // namespace engine
