#pragma once
// The registry of component types and of the methods that scene data,
// buttons, animation events and delayed calls may call by name. A method takes
// no argument or one int, float, text or scene-object argument (an object
// argument may also be taken as one of its components).
//
//   registry.Register<Menu>("Menu").Method("ResetObject", &Menu::ResetObject);

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// An object argument, held by identity until the call.
struct ObjectArgument {
  ObjectId id = 0;
  friend bool operator==(const ObjectArgument&, const ObjectArgument&) = default;
};

using MethodArg = std::variant<std::monostate, int, float, std::string, ObjectArgument>;

enum class ArgKind { None, Int, Float, Text, Object };
std::string_view ArgKindName(ArgKind kind);
ArgKind KindOf(const MethodArg& arg);
std::string DescribeArg(const MethodArg& arg);

// The live object of that identity in the component's tree, or nullptr.
SceneObject* LookupObject(const Component& component, ObjectId id);

struct MethodEntry {
  ArgKind kind = ArgKind::None;
  // Receives the component (already checked to be of the type) and the argument.
  std::function<void(Component&, const MethodArg&)> call;
};

struct TypeEntry {
  std::string name;
  std::string baseName;  // methods are also looked up on the base's entry
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract bases
  std::map<std::string, MethodEntry, std::less<>> methods;
};

template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeEntry& entry) : entry_(entry) {}

  TypeBuilder& Base(std::string baseName) {
    entry_.baseName = std::move(baseName);
    return *this;
  }
  TypeBuilder& Method(std::string name, void (T::*fn)()) {
    entry_.methods[std::move(name)] = {ArgKind::None, [fn](Component& c, const MethodArg&) {
                                         (static_cast<T&>(c).*fn)();
                                       }};
    return *this;
  }
  TypeBuilder& Method(std::string name, void (T::*fn)(int)) {
    entry_.methods[std::move(name)] = {ArgKind::Int, [fn](Component& c, const MethodArg& a) {
                                         (static_cast<T&>(c).*fn)(std::get<int>(a));
                                       }};
    return *this;
  }
  TypeBuilder& Method(std::string name, void (T::*fn)(float)) {
    entry_.methods[std::move(name)] = {ArgKind::Float, [fn](Component& c, const MethodArg& a) {
                                         (static_cast<T&>(c).*fn)(std::get<float>(a));
                                       }};
    return *this;
  }
  TypeBuilder& Method(std::string name, void (T::*fn)(const std::string&)) {
    entry_.methods[std::move(name)] = {ArgKind::Text, [fn](Component& c, const MethodArg& a) {
                                         (static_cast<T&>(c).*fn)(std::get<std::string>(a));
                                       }};
    return *this;
  }
  TypeBuilder& Method(std::string name, void (T::*fn)(std::string)) {
    entry_.methods[std::move(name)] = {ArgKind::Text, [fn](Component& c, const MethodArg& a) {
                                         (static_cast<T&>(c).*fn)(std::get<std::string>(a));
                                       }};
    return *this;
  }
  // An object argument; the method receives nullptr when the object is gone.
  TypeBuilder& Method(std::string name, void (T::*fn)(SceneObject*));
  // An object argument taken as its component C (nullptr when it has none).
  template <typename C>
  TypeBuilder& Method(std::string name, void (T::*fn)(C*));

 private:
  TypeEntry& entry_;
};

class ComponentRegistry {
 public:
  template <typename T>
  TypeBuilder<T> Register(std::string name) {
    TypeEntry& entry = Add(std::move(name), std::type_index(typeid(T)));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      entry.create = [] { return std::make_unique<T>(); };
    return TypeBuilder<T>(entry);
  }

  const TypeEntry* Find(std::string_view name) const;
  const TypeEntry* FindFor(const Component& component) const;
  std::unique_ptr<Component> Create(std::string_view name) const;

  // The method of that name on the component's type or its bases.
  const MethodEntry* FindMethod(const Component& component, std::string_view method) const;
  // Whether any registered type has a method of that name (for checking scene data).
  bool AnyTypeHasMethod(std::string_view method) const;

  // Calls the method; on failure returns the reason (unknown method, argument
  // of the wrong kind). An int argument is accepted where a float is wanted.
  std::optional<std::string> Call(Component& component, std::string_view method, const MethodArg& arg) const;

 private:
  TypeEntry& Add(std::string name, std::type_index type);
  std::map<std::string, TypeEntry, std::less<>> types_;
  std::map<std::type_index, std::string> names_;
};

template <typename T>
TypeBuilder<T>& TypeBuilder<T>::Method(std::string name, void (T::*fn)(SceneObject*)) {
  entry_.methods[std::move(name)] = {ArgKind::Object, [fn](Component& c, const MethodArg& a) {
                                       SceneObject* o = LookupObject(c, std::get<ObjectArgument>(a).id);
                                       (static_cast<T&>(c).*fn)(o);
                                     }};
  return *this;
}

template <typename T>
template <typename C>
TypeBuilder<T>& TypeBuilder<T>::Method(std::string name, void (T::*fn)(C*)) {
  entry_.methods[std::move(name)] = {ArgKind::Object, [fn](Component& c, const MethodArg& a) {
                                       SceneObject* o = LookupObject(c, std::get<ObjectArgument>(a).id);
                                       (static_cast<T&>(c).*fn)(o ? o->GetComponent<C>() : nullptr);
                                     }};
  return *this;
}

}  // namespace engine
