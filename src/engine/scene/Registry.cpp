/*
 * Resolves component types and their callable methods by name at run time, and checks the kind of
 * an argument before a call goes through. Registration fills two maps, one from type name to entry
 * and one from C++ type to that name. A call on a live component goes from its C++ type to the
 * name, from there to the entry, and then along the base names until the method turns up.
 */
#include "engine/scene/Registry.h"

#include <typeinfo>

#include "engine/scene/SceneTree.h"

namespace engine {

SceneObject* LookupObject(const Component& component, ObjectId id) { return component.Tree().FindById(id); }

std::string_view ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::Text: return "a text";
    case ArgKind::Object: return "an object";
  }
  return "no argument";
}

ArgKind KindOf(const MethodArg& arg) {
  // The case numbers follow the order of the alternatives in MethodArg, so reordering the variant
  // means changing them too. Index 0, the empty argument, falls to the default.
  switch (arg.index()) {
    case 1: return ArgKind::Int;
    case 2: return ArgKind::Float;
    case 3: return ArgKind::Text;
    case 4: return ArgKind::Object;
    default: return ArgKind::None;
  }
}

std::string DescribeArg(const MethodArg& arg) {
  switch (KindOf(arg)) {
    case ArgKind::Int: return std::to_string(std::get<int>(arg));
    case ArgKind::Float: return std::to_string(std::get<float>(arg));
    case ArgKind::Text: return "\"" + std::get<std::string>(arg) + "\"";
    case ArgKind::Object: return "object #" + std::to_string(std::get<ObjectArgument>(arg).id);
    case ArgKind::None: break;
  }
  return "";
}

TypeEntry& ComponentRegistry::Add(std::string name, std::type_index type) {
  TypeEntry& entry = types_[name];
  entry.name = name;
  // The name is moved from here, so this has to stay the last use of it. The returned reference
  // stays valid as more types are added, because std::map does not move its elements; TypeBuilder
  // relies on that.
  names_.insert_or_assign(type, std::move(name));
  return entry;
}

const TypeEntry* ComponentRegistry::Find(std::string_view name) const {
  const auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

const TypeEntry* ComponentRegistry::FindFor(const Component& component) const {
  const auto it = names_.find(std::type_index(typeid(component)));
  return it == names_.end() ? nullptr : Find(it->second);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  const TypeEntry* entry = Find(name);
  if (!entry || !entry->create) return nullptr;
  return entry->create();
}

const MethodEntry* ComponentRegistry::FindMethod(const Component& component, std::string_view method) const {
  const TypeEntry* entry = FindFor(component);
  // A type's own methods are searched before its base's, so a derived type can replace a base
  // method. The limit of 16 entries ends the walk if base names form a loop.
  for (int depth = 0; entry && depth < 16; ++depth) {
    if (auto it = entry->methods.find(method); it != entry->methods.end()) return &it->second;
    entry = entry->baseName.empty() ? nullptr : Find(entry->baseName);
  }
  return nullptr;
}

bool ComponentRegistry::AnyTypeHasMethod(std::string_view method) const {
  for (const auto& [name, entry] : types_)
    if (entry.methods.count(method)) return true;
  return false;
}

std::optional<std::string> ComponentRegistry::Call(Component& component, std::string_view method,
                                                   const MethodArg& arg) const {
  const MethodEntry* entry = FindMethod(component, method);
  if (!entry) return "no method \"" + std::string(method) + "\" on " + component.TypeName();
  const ArgKind given = KindOf(arg);
  if (given == entry->kind) {
    entry->call(component, arg);
    return std::nullopt;
  }
  // The stored wrapper reads its argument with std::get<float>, which throws on an int, so an int
  // 3 is turned into 3.0F first. The reverse, a float for an int, is refused.
  if (entry->kind == ArgKind::Float && given == ArgKind::Int) {
    entry->call(component, MethodArg(static_cast<float>(std::get<int>(arg))));
    return std::nullopt;
  }
  return "method \"" + std::string(method) + "\" of " + component.TypeName() + " takes " +
         std::string(ArgKindName(entry->kind)) + ", given " + std::string(ArgKindName(given));
}

}  // namespace engine
