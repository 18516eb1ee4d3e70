#pragma once
// Makes the actor objects of a story scene from the book's actor table: for
// every actor the book names, a copy of a template object (below this
// component's object) named "Actor_" + name, with the actor's stage side as
// its tag and its own pictures. A new actor needs only a row here, or none:
// an actor without a row gets the template as it is.
//
//   <ActorCast template="ActorTemplate">
//     <Actor name="Me" side="Left"/>
//     <Actor name="Narator" side="Center" template="NaratorTemplate"/>
//     <Actor name="Ana" side="Right">
//       <Picture path="Telo" sprite="Texture/girl_texture#Ana_Default"/>
//       <Picture path="Body" color="#d06a8a"/>
//     </Actor>
//   </ActorCast>
//
// Template paths are below the cast's object; picture paths below the copy.
// An "Actor_" object already present (placed by hand in a layout) is kept
// and not copied over. The copies are made when the cast wakes, before the
// actor manager looks for them on its first frame.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace game {

class ActorCast : public engine::ComponentOf<ActorCast> {
 public:
  struct Picture {
    std::string path;
    std::optional<engine::Sprite> sprite;
    std::optional<engine::ColorF> color;
  };
  struct Row {
    std::string name;
    std::string side;      // empty: the template's own tag
    std::string templatePath;  // empty: the cast's template
    std::vector<Picture> pictures;
  };

  std::string templatePath;
  std::vector<Row> rows;

  void Configure(engine::Fields& fields) override;
  void Awake() override;

 private:
  const Row* RowFor(std::string_view name) const;
  engine::SceneObject* TemplateAt(const std::string& path) const;
  void Dress(engine::SceneObject& copy, const Row& row) const;
};

}  // namespace game
