/*
 * Fills the stage with one object per actor of the book by copying a look or the template. It has
 * to run before the actor manager looks the objects up by name.
 */
#include "playback/stage/ActorCast.h"

#include <string>

#include "engine/scene/SceneTree.h"
#include "story/StoryBook.h"

namespace game::stage {

namespace {

engine::SceneObject* ChildNamed(const engine::SceneObject* parent, std::string_view name) {
  return parent ? parent->LiveChild(name) : nullptr;
}

}  // namespace

void CastActors(engine::SceneObject& talk, const StoryBook& book) {
  engine::SceneTree& tree = talk.Tree();
  engine::SceneObject* fallback = ChildNamed(&talk, "ActorTemplate");
  engine::SceneObject* looks = ChildNamed(&talk, "ActorLooks");
  // With the template at sibling index 3 the copies take 4, 5 and so on; without a template they
  // go after the existing children.
  int insertAt = fallback ? fallback->SiblingIndex() + 1 : static_cast<int>(talk.ChildCount());
  for (const auto& [name, record] : book.dicActorsData) {
    const std::string objectName = "Actor_" + name;
    // An actor kept here uses up no index, so the copies stay next to each other.
    if (ChildNamed(&talk, objectName)) continue;
    engine::SceneObject* original = ChildNamed(looks, name);
    if (!original) original = fallback;
    if (!original) continue;  // the actor manager reports the actor without an object
    engine::SceneObject& copy = tree.Instantiate(*original, &talk);
    copy.SetName(objectName);
    copy.SetSiblingIndex(insertAt++);
    copy.SetActive(true);
  }
}

}  // namespace game::stage
