#pragma once
// A component's scene-set fields, each described once:
//
//   void Slider::Describe(FieldVisitor& f) {
//     Selectable::Describe(f);          // the base's fields first
//     f.Field("min", minValue);
//     f.Field("value", value_);
//     f.Object("fill", fill);
//   }
//
// That one list drives reading the component from a scene file (Configure),
// the copy Instantiate makes (described fields are copied; everything else
// starts as in a new component, so a copy never takes runtime state such as
// living particles or run-time listeners) and moving references into a copied
// subtree (RemapReferences). A field's name is its attribute in the scene
// file; its C++ type says its kind, except for object references and
// listener lists, which have their own calls.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/scene/Ids.h"
#include "engine/scene/Math.h"

namespace engine {

struct AnimatorController;
struct PersistentCall;

// An enumeration field, its words in the order of the enumerators (0, 1, ...).
struct EnumRef {
  void* target = nullptr;
  int (*get)(const void* target) = nullptr;
  void (*set)(void* target, int value) = nullptr;
  std::span<const std::string_view> words;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, int& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, Vec2& value) = 0;
  virtual void Field(std::string_view name, ColorF& value) = 0;
  // "Sheet/Path#Name" or a bare picture path; empty for none.
  virtual void Field(std::string_view name, std::optional<Sprite>& value) = 0;
  // Every sprite of a sheet, or a list "A#x; B#y".
  virtual void Field(std::string_view name, std::vector<Sprite>& value) = 0;
  virtual void Field(std::string_view name, const AnimatorController*& value) = 0;
  virtual void Field(std::string_view name, std::optional<AudioClip>& value) = 0;
  // A text from the attribute, else from the element's own text (<Text>Hello</Text>).
  virtual void TextOrBody(std::string_view name, std::string& value) = 0;
  // A reference to an object of the scene, by path; moves into copies.
  virtual void Object(std::string_view name, ObjectId& value) = 0;
  // Paths separated by ';'.
  virtual void Objects(std::string_view name, std::vector<ObjectId>& value) = 0;
  // Listeners, one child element each (<OnClick target method .../>).
  virtual void Calls(std::string_view element, std::vector<PersistentCall>& value) = 0;
  virtual void Enum(std::string_view name, const EnumRef& value) = 0;

  template <typename E, std::size_t N>
  void Enum(std::string_view name, E& value, const std::array<std::string_view, N>& words) {
    Enum(name, EnumRef{&value, [](const void* p) { return static_cast<int>(*static_cast<const E*>(p)); },
                       [](void* p, int v) { *static_cast<E*>(p) = static_cast<E>(v); }, words});
  }
};

}  // namespace engine
