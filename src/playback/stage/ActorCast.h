#pragma once
// Makes the actor objects of a story scene from the book's actor table, so
// that a new actor needs no layout of its own. For each actor N of the book,
// in the table's order, under the stage object "Canvas/Panel/Talk":
//
//   1. an "Actor_N" already there (made by hand in a scene) is kept;
//   2. otherwise the look "ActorLooks/N" is copied if there is one, else the
//      plain "ActorTemplate";
//   3. the copy is named "Actor_N", placed right after "ActorTemplate" in
//      sibling order (below the props and the bubble) and shown.
//
// A look carries the actor's stage side as its tag and its own pictures,
// animator and parts; the template is the look of an actor without one.

namespace engine {
class SceneObject;
}

namespace game {

class StoryBook;

namespace stage {

void CastActors(engine::SceneObject& talk, const StoryBook& book);

}  // namespace stage
}  // namespace game
