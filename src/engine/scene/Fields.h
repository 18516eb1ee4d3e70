#pragma once
// The fields of one component element of a scene file, as the component's
// Configure() reads them. Each reader returns true when the field was given
// and readable; a value that cannot be read is logged with the file, line,
// object and component, and leaves the field as it was. Fields nobody read
// are reported as unknown after Configure().
//
// Object fields hold paths: absolute from the scene's roots
// ("Canvas/Panel/Talk"), or relative to the component's object ("." itself,
// "./Text", "../Sibling"). They are resolved once every object of the file
// exists, before anything wakes.

#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/scene/Ids.h"
#include "engine/scene/Math.h"

namespace pugi {
struct xml_node_struct;
}

namespace engine {

class SceneObject;
class SceneTree;
struct AnimatorController;
struct LoadContext;
struct SourceFile;

class Fields {
 public:
  Fields(LoadContext& context, const SourceFile& file, pugi::xml_node_struct* node, SceneObject& object,
         std::string owner);

  bool Has(std::string_view name) const;
  bool Read(std::string_view name, bool& out);
  bool Read(std::string_view name, int& out);
  bool Read(std::string_view name, float& out);
  bool Read(std::string_view name, std::string& out);
  bool Read(std::string_view name, Vec2& out);
  bool Read(std::string_view name, ColorF& out);
  // One of the words; index is set to its position among them.
  bool ReadChoice(std::string_view name, std::span<const std::string_view> words, int& index);

  // "Sheet/Path#Name" or a bare picture path.
  bool ReadSprite(std::string_view name, std::optional<Sprite>& out);
  // Every sprite of a sheet ("Texture/answers"), or a list "A#x; B#y".
  bool ReadSprites(std::string_view name, std::vector<Sprite>& out);
  bool ReadController(std::string_view name, const AnimatorController*& out);
  bool ReadClip(std::string_view name, std::optional<AudioClip>& out);
  // Resolved after the whole file is built; unresolved paths are logged and give 0.
  bool ReadObject(std::string_view name, ObjectId& out);
  // Paths separated by ';'.
  bool ReadObjects(std::string_view name, std::vector<ObjectId>& out);

  // Nested elements (listeners, keys): each with the same readers.
  std::vector<Fields> Children(std::string_view element);
  std::string ElementName() const;
  // The element's own text.
  std::string Text() const;

  // Runs once every object of the file exists (after references resolve).
  void AfterBuild(std::function<void()> step);
  // A path as object fields read it; nullptr when it names nothing. Use in AfterBuild steps.
  SceneObject* Resolve(std::string_view path) const;
  SceneObject& Object() const { return *object_; }
  SceneTree& Tree() const;

  // Logs "SCENE: [file:line] object Type: message".
  void Error(const std::string& message) const;
  // Attributes given but not read.
  std::vector<std::string> Unread() const;

 private:
  const char* Raw(std::string_view name);

  LoadContext* context_;
  const SourceFile* file_;
  pugi::xml_node_struct* node_;
  SceneObject* object_;
  std::string owner_;
  std::set<std::string, std::less<>> read_;
};

}  // namespace engine
