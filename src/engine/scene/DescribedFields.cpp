/*
 * Does four jobs over the one field list a component gives in Describe, each through its own
 * FieldVisitor: reading from scene data, copying, remapping object ids and printing as text.
 * Describe hands the visitor a reference to each field, so a visitor works directly on the
 * component's members. Copying first collects pointers to the fields of both components and then
 * assigns them pair by pair, which relies on both descriptions giving the same fields in the same
 * order.
 */
#include "engine/scene/DescribedFields.h"

#include <cassert>
#include <sstream>
#include <typeinfo>
#include <variant>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/PersistentCall.h"

namespace engine {

namespace {

// ---------------------------------------------------------------- reading

class ReadVisitor final : public FieldVisitor {
 public:
  // Keeps only a reference, so the Fields must outlive the visitor. The overrides pass each member
  // on to be filled in place.
  explicit ReadVisitor(Fields& fields) : fields_(fields) {}

  void Field(std::string_view name, bool& value) override { fields_.Read(name, value); }
  void Field(std::string_view name, int& value) override { fields_.Read(name, value); }
  void Field(std::string_view name, float& value) override { fields_.Read(name, value); }
  void Field(std::string_view name, std::string& value) override { fields_.Read(name, value); }
  void Field(std::string_view name, Vec2& value) override { fields_.Read(name, value); }
  void Field(std::string_view name, ColorF& value) override { fields_.Read(name, value); }
  void Field(std::string_view name, std::optional<Sprite>& value) override { fields_.ReadSprite(name, value); }
  void Field(std::string_view name, std::vector<Sprite>& value) override { fields_.ReadSprites(name, value); }
  void Field(std::string_view name, const AnimatorController*& value) override {
    fields_.ReadController(name, value);
  }
  void Field(std::string_view name, std::optional<AudioClip>& value) override { fields_.ReadClip(name, value); }
  void TextOrBody(std::string_view name, std::string& value) override {
    // When nothing is read under the name, the member is replaced by the body text, whatever that
    // holds, so a default set by the component does not survive here.
    if (!fields_.Read(name, value)) value = fields_.Text();
  }
  void Object(std::string_view name, ObjectId& value) override { fields_.ReadObject(name, value); }
  void Objects(std::string_view name, std::vector<ObjectId>& value) override { fields_.ReadObjects(name, value); }
  void Calls(std::string_view element, std::vector<PersistentCall>& value) override {
    ReadPersistentCalls(fields_, element, value);
  }
  void Enum(std::string_view name, const EnumRef& value) override {
    // The enum's own type is not known here, so its value travels as an int through get and set.
    // The member is written only when ReadChoice succeeds and otherwise keeps its value.
    int index = value.get(value.target);
    if (fields_.ReadChoice(name, value.words, index)) value.set(value.target, index);
  }

 private:
  Fields& fields_;
};

// ---------------------------------------------------------------- copying

// Where each described field of one component lives, in description order.
struct ObjectField {
  // The wrapper makes an object reference a kind of its own in FieldRef, separate from any plain
  // number field.
  ObjectId* id;
};
using FieldRef = std::variant<bool*, int*, float*, std::string*, Vec2*, ColorF*, std::optional<Sprite>*,
                              std::vector<Sprite>*, const AnimatorController**, std::optional<AudioClip>*,
                              ObjectField, std::vector<ObjectId>*, std::vector<PersistentCall>*, EnumRef>;

// Notes where each field lives without reading or changing it. Names are dropped because fields
// are later paired by position alone. The pointers are usable only while the component exists.
class CollectVisitor final : public FieldVisitor {
 public:
  std::vector<FieldRef> refs;

  void Field(std::string_view, bool& value) override { refs.emplace_back(&value); }
  void Field(std::string_view, int& value) override { refs.emplace_back(&value); }
  void Field(std::string_view, float& value) override { refs.emplace_back(&value); }
  void Field(std::string_view, std::string& value) override { refs.emplace_back(&value); }
  void Field(std::string_view, Vec2& value) override { refs.emplace_back(&value); }
  void Field(std::string_view, ColorF& value) override { refs.emplace_back(&value); }
  void Field(std::string_view, std::optional<Sprite>& value) override { refs.emplace_back(&value); }
  void Field(std::string_view, std::vector<Sprite>& value) override { refs.emplace_back(&value); }
  void Field(std::string_view, const AnimatorController*& value) override { refs.emplace_back(&value); }
  void Field(std::string_view, std::optional<AudioClip>& value) override { refs.emplace_back(&value); }
  void TextOrBody(std::string_view, std::string& value) override { refs.emplace_back(&value); }
  void Object(std::string_view, ObjectId& value) override { refs.emplace_back(ObjectField{&value}); }
  void Objects(std::string_view, std::vector<ObjectId>& value) override { refs.emplace_back(&value); }
  void Calls(std::string_view, std::vector<PersistentCall>& value) override { refs.emplace_back(&value); }
  // The whole EnumRef is kept, not a pointer to it, because copying needs its target together with
  // its get and set functions.
  void Enum(std::string_view, const EnumRef& value) override { refs.emplace_back(value); }
};

std::vector<FieldRef> Collect(Component& component) {
  CollectVisitor collect;
  component.Describe(collect);
  // A member of a local variable is not moved on return by itself; without std::move the vector
  // would be copied.
  return std::move(collect.refs);
}

// Copies one field. std::visit chooses the overload by the kind of the destination, and std::get
// asks the source for that same kind: a float* destination reads through a float* source. A source
// of another kind would make std::get throw, so the caller compares the kinds first.
struct Assign {
  const FieldRef& from;
  template <typename Pointer>
  void operator()(Pointer to) const {
    *to = *std::get<Pointer>(from);
  }
  // The pointer sits inside the wrapper, so the template above, which dereferences its argument,
  // does not fit this kind.
  void operator()(ObjectField to) const { *to.id = *std::get<ObjectField>(from).id; }
  void operator()(const EnumRef& to) const {
    const EnumRef& source = std::get<EnumRef>(from);
    to.set(to.target, source.get(source.target));
  }
};

// ---------------------------------------------------------------- references

void Remap(ObjectId& id, const ReferenceMap& map) {
  // An id that is not in the map belongs to an object outside the copied subtree and stays as it
  // is. With a map of 5 to 12, a reference to 5 becomes 12 and one to 7 stays 7.
  if (auto it = map.find(id); it != map.end()) id = it->second;
}

class RemapVisitor final : public FieldVisitor {
 public:
  explicit RemapVisitor(const ReferenceMap& map) : map_(map) {}

  // Kinds that hold no object id have nothing to remap, so their overrides are empty. A new kind
  // that does hold ids must be handled here, or copies would keep pointing at the original's
  // objects.
  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, int&) override {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, std::string&) override {}
  void Field(std::string_view, Vec2&) override {}
  void Field(std::string_view, ColorF&) override {}
  void Field(std::string_view, std::optional<Sprite>&) override {}
  void Field(std::string_view, std::vector<Sprite>&) override {}
  void Field(std::string_view, const AnimatorController*&) override {}
  void Field(std::string_view, std::optional<AudioClip>&) override {}
  void TextOrBody(std::string_view, std::string&) override {}
  void Object(std::string_view, ObjectId& value) override { Remap(value, map_); }
  void Objects(std::string_view, std::vector<ObjectId>& value) override {
    for (ObjectId& id : value) Remap(id, map_);
  }
  // Each persistent call has a target object, so calls wired inside the subtree must move to the
  // copies too.
  void Calls(std::string_view, std::vector<PersistentCall>& value) override { RemapPersistentCalls(value, map_); }
  void Enum(std::string_view, const EnumRef&) override {}

 private:
  const ReferenceMap& map_;
};

// ---------------------------------------------------------------- as text

class TextVisitor final : public FieldVisitor {
 public:
  // The component is kept so that PathOf can search its tree and name targets relative to its
  // object. Printing a non-zero object reference therefore needs an attached component.
  explicit TextVisitor(const Component& component) : component_(component) {}
  std::string text;

  void Field(std::string_view name, bool& value) override { Put(name, value ? "true" : "false"); }
  void Field(std::string_view name, int& value) override { Put(name, std::to_string(value)); }
  void Field(std::string_view name, float& value) override { Put(name, Number(value)); }
  void Field(std::string_view name, std::string& value) override { Put(name, "\"" + value + "\""); }
  void Field(std::string_view name, Vec2& value) override { Put(name, Number(value.x) + " " + Number(value.y)); }
  void Field(std::string_view name, ColorF& value) override {
    Put(name, Number(value.r) + " " + Number(value.g) + " " + Number(value.b) + " " + Number(value.a));
  }
  // An unset sprite still gets its line, with nothing after the equals sign, so the output shows
  // the field exists.
  void Field(std::string_view name, std::optional<Sprite>& value) override { Put(name, value ? value->name : ""); }
  void Field(std::string_view name, std::vector<Sprite>& value) override {
    std::string names;
    // The separator goes before every name but the first, so two sprites a and b print as a; b.
    for (const Sprite& sprite : value) names += (names.empty() ? "" : "; ") + sprite.name;
    Put(name, names);
  }
  void Field(std::string_view name, const AnimatorController*& value) override {
    Put(name, value ? value->resourcePath : "");
  }
  void Field(std::string_view name, std::optional<AudioClip>& value) override {
    Put(name, value ? value->resourcePath : "");
  }
  void TextOrBody(std::string_view name, std::string& value) override { Field(name, value); }
  void Object(std::string_view name, ObjectId& value) override { Put(name, PathOf(value)); }
  void Objects(std::string_view name, std::vector<ObjectId>& value) override {
    std::string paths;
    for (ObjectId id : value) paths += (paths.empty() ? "" : "; ") + PathOf(id);
    Put(name, paths);
  }
  void Calls(std::string_view element, std::vector<PersistentCall>& value) override {
    std::string calls;
    // A call prints as the target's path, a space, then component.method with the argument in
    // brackets, and off at the end when it is disabled.
    for (const PersistentCall& call : value)
      calls += (calls.empty() ? "" : "; ") + PathOf(call.target) + " " + call.component + "." + call.method + "(" +
               DescribeArg(call.arg) + ")" + (call.enabled ? "" : " off");
    Put(element, calls);
  }
  void Enum(std::string_view name, const EnumRef& value) override {
    // An index without a word is printed as a number instead of reading past the list: with the
    // words idle and run, 1 prints run and 5 prints 5. The check for negatives comes first because
    // the cast would turn them into huge values.
    const int index = value.get(value.target);
    Put(name, index >= 0 && static_cast<std::size_t>(index) < value.words.size()
                  ? std::string(value.words[static_cast<std::size_t>(index)])
                  : std::to_string(index));
  }

 private:
  void Put(std::string_view name, const std::string& value) {
    text += std::string(name) + "=" + value + "\n";
  }
  static std::string Number(float value) {
    // A default stream writes at most six significant digits and no trailing zeros: 0.5 prints as
    // 0.5, where std::to_string would give 0.500000. Values that differ only beyond the sixth
    // digit print alike.
    std::ostringstream out;
    out << value;
    return out.str();
  }
  std::string PathOf(ObjectId id) const {
    // Id 0 means no reference was set, while gone marks an id whose object the tree no longer
    // finds.
    if (id == 0) return "none";
    const SceneObject* target = component_.Tree().FindById(id);
    if (!target) return "gone";
    const SceneObject& self = component_.Object();
    if (target == &self) return ".";
    // Targets outside this object's subtree get their full path. Those inside get a relative one,
    // so the text for them does not depend on where the subtree hangs.
    if (!target->IsChildOf(self)) return target->Path();
    std::string path = target->Name();
    // Builds the path from the target upwards, putting each parent's name in front. For a
    // component on Panel, the target Panel/List/Item starts as Item, becomes List/Item and returns
    // ./List/Item. The loop has no null check; it ends at self because IsChildOf has already held.
    for (const SceneObject* o = target->Parent(); o != &self; o = o->Parent()) path = o->Name() + "/" + path;
    return "./" + path;
  }

  const Component& component_;
};

}  // namespace

std::string DescribeAsText(const Component& component) {
  TextVisitor text(component);
  const_cast<Component&>(component).Describe(text);  // only reads
  return text.text;
}

// Only fills the members. FieldsSet is left to the caller, as Component::Configure does, so an
// override that calls this directly has to run it as well.
void ReadDescribedFields(Component& component, Fields& fields) {
  ReadVisitor read(fields);
  component.Describe(read);
}

void CopyDescribedFields(const Component& original, Component& copy) {
  // The type must match exactly, since a base and its subclass would describe different lists and
  // the pairing by position would break.
  assert(typeid(original) == typeid(copy) && "fields are copied between components of one type");
  // Collecting only takes the fields' places; the original is not changed.
  const std::vector<FieldRef> from = Collect(const_cast<Component&>(original));
  const std::vector<FieldRef> to = Collect(copy);
  assert(from.size() == to.size() && "a description lists the same fields every time");
  // Asserts disappear when NDEBUG is defined, so the loop also stops at the shorter list and the
  // kinds are compared again below. A pair that does not match is then skipped instead of making
  // std::get throw.
  for (std::size_t i = 0; i < to.size() && i < from.size(); ++i) {
    assert(from[i].index() == to[i].index() && "a description lists the same fields every time");
    if (from[i].index() == to[i].index()) std::visit(Assign{from[i]}, to[i]);
  }
}

// Meant for a copy whose fields still hold the original's ids; the map leads from each old id to
// the new one. Ids are changed in place, so a second run with the same map would remap any new id
// that also appears as an old one.
void RemapDescribedFields(Component& component, const ReferenceMap& map) {
  RemapVisitor remap(map);
  component.Describe(remap);
}

}  // namespace engine
