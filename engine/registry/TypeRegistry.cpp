/*
 * Creates type descriptions, stores them and answers look-ups, member access, calls and object
 * creation through them. A C++ type that is mentioned before its registration gets a placeholder
 * in byCpp_, and Claim later fills in that same object, so pointers handed out earlier stay valid.
 * store_ owns placeholders and composites, while byCpp_, composites_, byName_ and order_ only
 * point into it. mutex_ guards these containers and is not recursive, so a function that locks it
 * must not be called while it is held. The built-in types live outside any registry, in a static
 * table.
 */
#include "engine/registry/TypeRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>

#include "engine/core/Errors.h"
#include "engine/registry/ValueConversion.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Falls back to the raw type.name() when demangling fails, so messages still have some name to
// show.
std::string Demangle(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string text = status == 0 && readable != nullptr ? readable : type.name();
  // __cxa_demangle allocates its result with malloc, so it is released with free, after the text
  // has been copied; freeing null has no effect.
  std::free(readable);
  return text;
}

// "Engine.Vector2" gives "Engine". A name without a dot is returned whole, because find then
// yields npos.
std::string FirstSegment(const std::string& fullName) {
  return fullName.substr(0, fullName.find('.'));
}

// The registered type of that name; InvalidOperationError when there is none.
const TypeInfo& Named(const TypeRegistry& registry, std::string_view fullName) {
  const TypeInfo* type = registry.Find(fullName);
  if (type == nullptr) {
    throw InvalidOperationError("no type named " + std::string(fullName) + " is registered");
  }
  return *type;
}

// The member of that name of the instance's type; ArgumentError when there is none.
const MemberInfo& MemberNamed(const Instance& target, std::string_view member) {
  if (target.type == nullptr) throw ArgumentError("the instance has no type");
  const MemberInfo* info = target.type->FindMember(member);
  if (info == nullptr) {
    throw ArgumentError(target.type->fullName() + " has no member named '" + std::string(member) +
                        "'");
  }
  return *info;
}

// The methods named `method` taking as many arguments, in look-up order.
std::vector<const MethodInfo*> Overloads(const TypeInfo& type, std::string_view method,
                                         std::span<const Value> arguments) {
  std::vector<const MethodInfo*> found;
  // Goes from the type itself up through baseType(), so a derived type's methods come first. A
  // method declared at two levels is listed twice, and Invoke relies on this order to prefer the
  // derived one.
  for (const TypeInfo* level = &type; level != nullptr; level = level->baseType()) {
    for (const MethodInfo* info : level->declaredMethods()) {
      if (info->name() == method && info->parameterTypes().size() == arguments.size()) {
        found.push_back(info);
      }
    }
  }
  return found;
}

// "int32, string" for messages; "none" for an empty value.
std::string TypeList(std::span<const Value> arguments) {
  std::string text;
  for (const Value& argument : arguments) {
    if (!text.empty()) text += ", ";
    text += argument.empty() ? std::string("none") : argument.type()->fullName();
  }
  return text;
}

// Sets the size of the table in Builtin and is scanned by the look-ups below, so a new built-in
// kind needs an entry in both places.
constexpr std::array kBuiltinKinds{
    TypeKind::Bool,   TypeKind::Int32,   TypeKind::Int64,   TypeKind::Float, TypeKind::Double,
    TypeKind::String, TypeKind::Vector2, TypeKind::Vector3, TypeKind::Color, TypeKind::Type};

}  // namespace

TypeRegistry::TypeRegistry() = default;
TypeRegistry::~TypeRegistry() = default;

// The local static is built on the first call, which C++ makes thread-safe, so the registry can
// also be used from other static initializers.
TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

// Each built-in has one TypeInfo for the whole process, so built-in types can be compared by
// address even across registries. Kinds outside the table give nullptr.
const TypeInfo* TypeRegistry::Builtin(TypeKind kind) {
  struct Entry {
    TypeKind kind;
    const char* name;
    const std::type_info* cpp;
  };
  static const std::array<Entry, kBuiltinKinds.size()> kEntries{{
      {TypeKind::Bool, "bool", &typeid(bool)},
      {TypeKind::Int32, "int32", &typeid(std::int32_t)},
      {TypeKind::Int64, "int64", &typeid(std::int64_t)},
      {TypeKind::Float, "float", &typeid(float)},
      {TypeKind::Double, "double", &typeid(double)},
      {TypeKind::String, "string", &typeid(std::string)},
      {TypeKind::Vector2, "Engine.Vector2", &typeid(Vector2)},
      {TypeKind::Vector3, "Engine.Vector3", &typeid(Vector3)},
      {TypeKind::Color, "Engine.Color", &typeid(Color)},
      {TypeKind::Type, "Engine.Type", &typeid(const TypeInfo*)},
  }};
  // The lambda runs once, on first use. It does not assign registry_, because these types are
  // shared and belong to no single registry.
  static const std::array<std::unique_ptr<TypeInfo>, kEntries.size()> kTypes = [] {
    std::array<std::unique_ptr<TypeInfo>, kEntries.size()> types;
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
      types[i].reset(new TypeInfo());
      types[i]->kind_ = kEntries[i].kind;
      types[i]->fullName_ = kEntries[i].name;
      types[i]->module_ = "Engine";
      types[i]->registered_ = true;
      types[i]->cppType_ = kEntries[i].cpp;
    }
    return types;
  }();
  for (const auto& type : kTypes) {
    if (type->kind_ == kind) return type.get();
  }
  return nullptr;
}

// The current module changes even when the result is false. The name enters modules_ only when
// Claim registers a first type under it, so two calls with no registration in between both return
// true. An empty name goes back to deriving modules from full names.
bool TypeRegistry::BeginModule(std::string module) {
  std::unique_lock lock(mutex_);
  // The search must come before the next statement, which moves the string away.
  const bool known = std::find(modules_.begin(), modules_.end(), module) != modules_.end();
  module_ = std::move(module);
  return !known;
}

// Takes no lock, because Claim calls it while holding the exclusive one; callers must hold mutex_
// in either mode. Placeholders and composites are not in byName_, so a name such as "List<int32>"
// is not found.
const TypeInfo* TypeRegistry::Lookup(std::string_view fullName) const {
  const auto found = byName_.find(fullName);
  if (found != byName_.end()) return found->second;
  for (TypeKind kind : kBuiltinKinds) {
    const TypeInfo* builtin = Builtin(kind);
    if (builtin->fullName() == fullName) return builtin;
  }
  return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) const {
  std::shared_lock lock(mutex_);
  return Lookup(fullName);
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName, std::string_view module) const {
  const TypeInfo* type = Find(fullName);
  return type != nullptr && type->module() == module ? type : nullptr;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
  {
    std::shared_lock lock(mutex_);
    const auto found = byCpp_.find(type);
    // A placeholder sits in byCpp_ too, but counts as not found until Claim completes it.
    if (found != byCpp_.end()) return found->second->registered() ? found->second : nullptr;
  }
  // The built-ins are not part of the guarded containers, so they are compared after the lock is
  // released.
  for (TypeKind kind : kBuiltinKinds) {
    const TypeInfo* builtin = Builtin(kind);
    if (*builtin->cppType() == type) return builtin;
  }
  return nullptr;
}

// typeid yields the object's dynamic type, and the match is exact: an object of an unregistered
// class gives nullptr even if one of its bases is registered.
const TypeInfo* TypeRegistry::TypeOf(const Object& object) const {
  return Find(typeid(object));
}

// Returns a copy, so the caller can iterate without holding the lock.
std::vector<const TypeInfo*> TypeRegistry::Types() const {
  std::shared_lock lock(mutex_);
  return order_;
}

std::vector<std::string> TypeRegistry::Modules() const {
  std::shared_lock lock(mutex_);
  return modules_;
}

std::vector<const TypeInfo*> TypeRegistry::TypesIn(std::string_view module) const {
  std::shared_lock lock(mutex_);
  std::vector<const TypeInfo*> types;
  for (const TypeInfo* type : order_) {
    if (type->module() == module) types.push_back(type);
  }
  return types;
}

// Searches store_ rather than order_, because a type enters order_ only through Claim. Composites
// are in store_ as well, but they carry a kind of their own.
std::vector<const TypeInfo*> TypeRegistry::Unresolved() const {
  std::shared_lock lock(mutex_);
  std::vector<const TypeInfo*> types;
  for (const auto& type : store_) {
    if (type->kind_ == TypeKind::Unknown) types.push_back(type.get());
  }
  return types;
}

// Makes one TypeInfo for each pair of kind and inner type and returns that one from then on.
// ConvertValue depends on this when it compares types by address.
const TypeInfo* TypeRegistry::Composite(TypeKind kind, const TypeInfo* inner) const {
  if (inner == nullptr) throw ArgumentError("a composite type needs an element type");
  if (kind != TypeKind::List && inner->isValueType()) {
    throw ArgumentError("a Ref or pointer needs a class, not " + inner->fullName());
  }
  const std::pair key{kind, inner};
  {
    // The shared lock serves the usual case, where the composite exists already, without blocking
    // other readers.
    std::shared_lock lock(mutex_);
    const auto found = composites_.find(key);
    if (found != composites_.end()) return found->second;
  }
  std::unique_lock lock(mutex_);
  // operator[] inserts a null slot for a new key. A slot that is already filled means another
  // thread made the type between the two locks, and a second one would break the one-object rule.
  TypeInfo*& slot = composites_[key];
  if (slot != nullptr) return slot;
  auto type = std::unique_ptr<TypeInfo>(new TypeInfo());
  type->kind_ = kind;
  type->element_ = inner;
  type->module_ = inner->module();
  type->registry_ = const_cast<TypeRegistry*>(this);
  type->fullName_ = kind == TypeKind::List  ? "List<" + inner->fullName() + ">"
                    : kind == TypeKind::Ref ? "Ref<" + inner->fullName() + ">"
                                            : inner->fullName() + "*";
  // The raw pointer has to be taken before the move, which leaves type empty.
  slot = type.get();
  store_.push_back(std::move(type));
  return slot;
}

const TypeInfo* TypeRegistry::ListOf(const TypeInfo* element) const {
  return Composite(TypeKind::List, element);
}
const TypeInfo* TypeRegistry::RefOf(const TypeInfo* target) const {
  return Composite(TypeKind::Ref, target);
}
const TypeInfo* TypeRegistry::PointerOf(const TypeInfo* target) const {
  return Composite(TypeKind::Pointer, target);
}

// Finds or creates the entry for a C++ type, with the same second check under the exclusive lock
// as Composite. An unregistered class Door is named "<Door>" until it is claimed.
TypeInfo& TypeRegistry::Placeholder(const std::type_info& type, Setup setup) const {
  {
    std::shared_lock lock(mutex_);
    const auto found = byCpp_.find(type);
    if (found != byCpp_.end()) return *found->second;
  }
  std::unique_lock lock(mutex_);
  TypeInfo*& slot = byCpp_[type];
  if (slot != nullptr) return *slot;
  auto info = std::unique_ptr<TypeInfo>(new TypeInfo());
  info->fullName_ = "<" + Demangle(type) + ">";
  info->registry_ = const_cast<TypeRegistry*>(this);
  // Runs once for each entry, with the exclusive lock held, so a setup function must not call back
  // into anything that locks this registry.
  setup(*info);
  slot = info.get();
  store_.push_back(std::move(info));
  return *slot;
}

// Turns the placeholder into a registered type. The checks come before the first change, so a
// failed call leaves the entry an unregistered placeholder.
TypeInfo& TypeRegistry::Claim(const std::type_info& type, std::string fullName, TypeKind kind,
                              Setup setup) {
  // Must come before the lock below, because Placeholder locks the same mutex.
  TypeInfo& info = Placeholder(type, setup);
  std::unique_lock lock(mutex_);
  if (fullName.empty()) throw InvalidOperationError("a registered type needs a name");
  if (info.registered_) {
    throw InvalidOperationError(Demangle(type) + " is registered already, as " + info.fullName_);
  }
  // Lookup covers the built-ins too, so a name such as "int32" is refused as well.
  if (Lookup(fullName) != nullptr) {
    throw InvalidOperationError("a type named " + fullName + " is registered already");
  }
  info.fullName_ = std::move(fullName);
  info.kind_ = kind;
  // Needs fullName_ to be set already: with no current module, "Game.Items.Sword" goes into module
  // "Game".
  info.module_ = module_.empty() ? FirstSegment(info.fullName_) : module_;
  info.registered_ = true;
  byName_.emplace(info.fullName_, &info);
  order_.push_back(&info);
  // Adding the module with its first type keeps modules_ in that order and free of duplicates, and
  // it is what BeginModule tests.
  if (std::find(modules_.begin(), modules_.end(), info.module_) == modules_.end()) {
    modules_.push_back(info.module_);
  }
  return info;
}

// The mark's type has to be registered before the mark is used; a placeholder is not enough, since
// Find reports it as nullptr.
MarkInfo TypeRegistry::MakeMark(const std::type_info& type,
                                std::shared_ptr<const Mark> mark) const {
  const TypeInfo* markType = Find(type);
  if (markType == nullptr) {
    throw InvalidOperationError("the mark type " + Demangle(type) + " is not registered");
  }
  return {markType, std::move(mark)};
}

void TypeRegistry::AddBase(TypeInfo& type, const TypeInfo* base, void* (*upcast)(void*),
                           bool isInterface) const {
  std::unique_lock lock(mutex_);
  // A base may be listed only once; the test comes before any list is changed.
  for (const BaseLink& link : type.bases_) {
    if (link.type == base) {
      throw InvalidOperationError(base->fullName() + " is a base of " + type.fullName() +
                                  " already");
    }
  }
  type.bases_.push_back({base, upcast, isInterface});
  // Every base is in bases_, but only the first one that is not an interface becomes baseType_.
  // Overloads follows baseType(), so it does not visit interfaces or further bases.
  if (isInterface) {
    type.interfaces_.push_back(base);
  } else if (type.baseType_ == nullptr) {
    type.baseType_ = base;
  }
}

Value TypeRegistry::Convert(const Value& value, const TypeInfo* to) const {
  return ConvertValue(*this, value, to);
}

// An empty instance gives nullptr instead of an error, so callers that must tell null from a wrong
// type check for null first, as ToPointer does.
void* TypeRegistry::Cast(const Instance& instance, const TypeInfo* to) const {
  if (!instance || instance.type == nullptr) return nullptr;
  return instance.type->UpcastTo(instance.ptr, to);
}

Value TypeRegistry::ObjectValue(Object* object) const {
  const TypeInfo* type = object != nullptr ? TypeOf(*object) : nullptr;
  // A null object, or one whose class is unregistered, is typed as a plain Object reference.
  // InstanceOf, in contrast, throws for an unregistered class.
  if (type == nullptr) type = Declare<Object>();
  return Value::FromObject(RefOf(type), Ref<Object>(object));
}

Instance TypeRegistry::InstanceOf(Object& object) const {
  const TypeInfo* type = TypeOf(object);
  if (type == nullptr) {
    throw ArgumentError("'" + object.name() + "' is of the unregistered type " +
                        Demangle(typeid(object)));
  }
  // dynamic_cast<void*> gives the address of the complete object, which is what the most-derived
  // type describes. With multiple inheritance the Object part may lie at another address.
  return {dynamic_cast<void*>(&object), type};
}

Value TypeRegistry::GetValue(const Instance& target, std::string_view member) const {
  return MemberNamed(target, member).Get(target);
}

void TypeRegistry::SetValue(const Instance& target, std::string_view member,
                            const Value& value) const {
  MemberNamed(target, member).Set(target, value);
}

Value TypeRegistry::Invoke(const Instance& target, std::string_view method,
                           std::span<const Value> arguments) const {
  if (target.type == nullptr) throw ArgumentError("the instance has no type");
  const std::vector<const MethodInfo*> overloads = Overloads(*target.type, method, arguments);
  if (overloads.empty()) {
    throw ArgumentError(target.type->fullName() + " has no method '" + std::string(method) +
                        "' taking " + std::to_string(arguments.size()) + " argument(s)");
  }
  // A single candidate reports its own, more precise conversion error.
  if (overloads.size() == 1) return overloads.front()->Invoke(target, arguments);
  // Exact matches get a pass of their own, so that an earlier overload that merely converts does
  // not win. With Set(int64) listed before Set(int32), an int32 argument still reaches Set(int32).
  for (const MethodInfo* info : overloads) {
    if (info->MatchesExactly(arguments)) return info->Invoke(target, arguments);
  }
  for (const MethodInfo* info : overloads) {
    if (info->Accepts(arguments)) return info->Invoke(target, arguments);
  }
  throw ArgumentError("none of the " + std::to_string(overloads.size()) + " overloads of " +
                      target.type->fullName() + "." + std::string(method) + " takes (" +
                      TypeList(arguments) + ")");
}

std::unique_ptr<Object> TypeRegistry::CreateObject(std::string_view fullName) const {
  return Named(*this, fullName).CreateObject();
}

Component& TypeRegistry::AddComponent(SceneObject& target, std::string_view fullName) const {
  return AddComponent(target, Named(*this, fullName));
}

Component& TypeRegistry::AddComponent(SceneObject& target, const TypeInfo& type) const {
  // This check is what makes the static_cast below valid.
  if (!type.isComponent()) {
    throw InvalidOperationError(type.fullName() + " is not a component type");
  }
  std::unique_ptr<Object> object = type.CreateObject();
  // unique_ptr does not convert from base to derived, so ownership is released and taken up again
  // at once, then passed on to the target. If creation throws, the target has not been touched.
  std::unique_ptr<Component> component(static_cast<Component*>(object.release()));
  return target.AddComponent(std::move(component));
}

}  // namespace engine
