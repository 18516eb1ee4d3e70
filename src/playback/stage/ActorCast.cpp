#include "playback/stage/ActorCast.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "progress/GlobalVariables.h"

namespace game {

void ActorCast::Configure(engine::Fields& fields) {
  fields.Read("template", templatePath);
  auto actorFields = fields.Children("Actor");
  if (actorFields.empty()) return;
  rows.clear();
  for (engine::Fields& actorField : actorFields) {
    Row row;
    if (!actorField.Read("name", row.name) || row.name.empty()) {
      actorField.Error("an Actor row needs a name");
      continue;
    }
    actorField.Read("side", row.side);
    actorField.Read("template", row.templatePath);
    for (engine::Fields& pictureField : actorField.Children("Picture")) {
      Picture picture;
      pictureField.Read("path", picture.path);
      pictureField.ReadSprite("sprite", picture.sprite);
      engine::ColorF color;
      if (pictureField.Read("color", color)) picture.color = color;
      row.pictures.push_back(std::move(picture));
    }
    rows.push_back(std::move(row));
  }
}

const ActorCast::Row* ActorCast::RowFor(std::string_view name) const {
  for (const Row& row : rows)
    if (row.name == name) return &row;
  return nullptr;
}

engine::SceneObject* ActorCast::TemplateAt(const std::string& path) const {
  engine::SceneObject* found = path.empty() ? nullptr : Object().Find(path);
  if (!found)
    Tree().GetLog().Error("ActorCast: no actor template \"" + path + "\" below \"" + Object().Path() + "\"");
  return found;
}

void ActorCast::Awake() {
  const StoryBook* book = GlobalVariables::storyBook.get();
  if (!book) {
    Tree().GetLog().Error("ActorCast: no story book is loaded; no actor objects are made");
    return;
  }
  for (const Row& row : rows)
    if (!book->dicActorsData.contains(row.name))
      Tree().GetLog().Warning("ActorCast: \"" + row.name + "\" is not an actor of the book; its row is unused");

  engine::SceneObject* fallback = TemplateAt(templatePath);
  int insertAt = fallback && fallback->Parent() == &Object() ? fallback->SiblingIndex() + 1
                                                             : static_cast<int>(Object().ChildCount());
  for (const auto& [name, record] : book->dicActorsData) {
    const std::string objectName = "Actor_" + name;
    if (engine::SceneObject* present = Object().Find(objectName); present && present->Parent() == &Object()) continue;
    const Row* row = RowFor(name);
    engine::SceneObject* original = row && !row->templatePath.empty() ? TemplateAt(row->templatePath) : fallback;
    if (!original) continue;
    engine::SceneObject& copy = Tree().Instantiate(*original, &Object());
    copy.SetName(objectName);
    copy.SetSiblingIndex(insertAt++);
    if (row) Dress(copy, *row);
    copy.SetActive(true);
  }
  // The templates only serve as originals.
  if (fallback) fallback->SetActive(false);
}

void ActorCast::Dress(engine::SceneObject& copy, const Row& row) const {
  if (!row.side.empty()) copy.SetTag(row.side);
  for (const Picture& picture : row.pictures) {
    engine::SceneObject* target = picture.path.empty() || picture.path == "." ? &copy : copy.Find(picture.path);
    engine::Graphic* graphic = target ? target->GetComponent<engine::Graphic>() : nullptr;
    if (!graphic) {
      Tree().GetLog().Error("ActorCast: no image at \"" + picture.path + "\" in the copy for \"" + row.name + "\"");
      continue;
    }
    if (picture.color) graphic->color = *picture.color;
    if (picture.sprite) {
      if (auto* image = dynamic_cast<engine::Image*>(graphic))
        image->sprite = picture.sprite;
      else
        Tree().GetLog().Error("ActorCast: \"" + picture.path + "\" in the copy for \"" + row.name +
                              "\" is not an Image and takes no sprite");
    }
  }
}

}  // namespace game
