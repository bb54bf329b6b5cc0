#pragma once

#include <deque>
#include <map>
#include <memory>
#include <shared_mutex>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistryFwd.h"
#include "engine/registry/Value.h"

namespace engine {

class Component;
class Object;
class SceneObject;

// The registry class itself. Its member templates are defined with the builders
// (ClassBuilder.h) and the value traits (ValueTraits.h), which build on this header;
// TypeRegistry.h puts the three together and is the one to include.
//
// Describes every type that content, injection, persistence, overrides and reflection can
// name. Registration is explicit: one function per layer, called in layer order, whose
// Class/Struct/Interface/Enum calls give the enumeration order. Nothing unregistered can be
// named by text.
//
// Register before other threads start reading; after that every read (look-ups, member
// access, conversions) is safe from any thread. Types named by a member or base before their
// own registration are kept as placeholders and completed when they are registered.
class TypeRegistry {
 public:
  TypeRegistry();
  ~TypeRegistry();
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  // The process-wide registry the layers register into.
  static TypeRegistry& Global();
  // The built-in value types (bool, int32, ..., Engine.Color, Engine.Type), shared by all
  // registries.
  static const TypeInfo* Builtin(TypeKind kind);

  // Registration. BeginModule names the module of the types registered next (without one, a
  // type's module is the first segment of its full name); it returns false when that module
  // has types already, so a layer's registration function can return early when run twice.
  // Class, Struct, Interface and Enum fail with InvalidOperationError when the C++ type or
  // the full name is registered already.
  bool BeginModule(std::string module);
  template <class T>
  ClassBuilder<T> Class(std::string fullName);
  template <class T>
  ClassBuilder<T> Struct(std::string fullName);
  template <class T>
  ClassBuilder<T> Interface(std::string fullName);
  template <class E>
  EnumBuilder<E> Enum(std::string fullName);

  // Look-ups of registered types (built-ins included); nullptr when there is none.
  const TypeInfo* Find(std::string_view fullName) const;
  const TypeInfo* Find(std::string_view fullName, std::string_view module) const;
  const TypeInfo* Find(const std::type_info& type) const;
  template <class T>
  const TypeInfo* Find() const;
  // The most-derived registered type of an object.
  const TypeInfo* TypeOf(const Object& object) const;

  // Registered types in registration order (built-ins not included).
  std::vector<const TypeInfo*> Types() const;
  // Modules in the order their first type was registered.
  std::vector<std::string> Modules() const;
  std::vector<const TypeInfo*> TypesIn(std::string_view module) const;
  // Types named by members or bases that were never registered themselves.
  std::vector<const TypeInfo*> Unresolved() const;

  // Composite types, made on first use.
  const TypeInfo* ListOf(const TypeInfo* element) const;
  const TypeInfo* RefOf(const TypeInfo* target) const;
  const TypeInfo* PointerOf(const TypeInfo* target) const;

  // `value` as a value of type `to`: numbers between each other (range-checked, a real
  // number only into an integer when it is whole), names and numbers to enumerations,
  // enumerations to numbers and text, Vector2 and Vector3 either way, references and
  // pointers to any registered base, lists element by element, struct copies up their
  // bases. ArgumentError (ArgumentOutOfRangeError for range) when there is no conversion.
  Value Convert(const Value& value, const TypeInfo* to) const;
  // `instance.ptr` adjusted to `to`, or nullptr when `instance` is no `to`.
  void* Cast(const Instance& instance, const TypeInfo* to) const;

  // Typed values (see ValueTraits): T to Value and back (converting).
  template <class T>
  Value MakeValue(const T& value) const;
  template <class T>
  T ValueAs(const Value& value) const;
  // A Ref value typed by the object's registered type.
  Value ObjectValue(Object* object) const;

  // Instances, at their most-derived registered type when T is polymorphic.
  Instance InstanceOf(Object& object) const;
  template <class T>
  Instance InstanceOf(T& instance) const;

  // Member access by name (a field first, then a property; inherited included).
  // ArgumentError when the type has no such member or method.
  Value GetValue(const Instance& target, std::string_view member) const;
  void SetValue(const Instance& target, std::string_view member, const Value& value) const;
  // Calls the method of that name taking that many arguments. Among overloads, the first
  // whose arguments all have exactly its parameter types wins; failing that, the first whose
  // arguments all convert. "First" is look-up order: the type's own methods before its
  // bases', each in registration order. ArgumentError when no overload takes the arguments.
  Value Invoke(const Instance& target, std::string_view method,
               std::span<const Value> arguments) const;

  // Makes a registered object type by name; InvalidOperationError when it is unknown, not
  // an object type, or has no factory.
  std::unique_ptr<Object> CreateObject(std::string_view fullName) const;
  // Adds a component of the registered component type to `target`.
  Component& AddComponent(SceneObject& target, std::string_view fullName) const;
  Component& AddComponent(SceneObject& target, const TypeInfo& type) const;

  // The type for a C++ type, a placeholder when it is not registered yet.
  template <class T>
  const TypeInfo* Declare() const;

  // Used by the builders.
  MarkInfo MakeMark(const std::type_info& type, std::shared_ptr<const Mark> mark) const;
  void AddBase(TypeInfo& type, const TypeInfo* base, void* (*upcast)(void*),
               bool isInterface) const;

 private:
  using Setup = void (*)(TypeInfo&);

  TypeInfo& Placeholder(const std::type_info& type, Setup setup) const;
  TypeInfo& Claim(const std::type_info& type, std::string fullName, TypeKind kind, Setup setup);
  const TypeInfo* Composite(TypeKind kind, const TypeInfo* inner) const;
  const TypeInfo* Lookup(std::string_view fullName) const;

  mutable std::shared_mutex mutex_;
  mutable std::deque<std::unique_ptr<TypeInfo>> store_;
  mutable std::unordered_map<std::type_index, TypeInfo*> byCpp_;
  mutable std::map<std::pair<TypeKind, const TypeInfo*>, TypeInfo*> composites_;
  std::map<std::string, TypeInfo*, std::less<>> byName_;
  std::vector<const TypeInfo*> order_;
  std::vector<std::string> modules_;
  std::string module_;
};

}  // namespace engine
