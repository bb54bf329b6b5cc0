#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "economy/persistence/DataMemberInfo.h"
#include "engine/core/Errors.h"
#include "engine/registry/TypeRegistry.h"

namespace eco {

namespace detail {
template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {};
template <class T, std::size_t N>
struct IsList<std::span<T, N>> : std::true_type {};
}  // namespace detail

// A registered entity class, as opposed to the instance and list forms of the operations.
template <class T>
concept PrefsEntity =
    std::is_class_v<T> && !std::is_same_v<std::remove_cv_t<T>, engine::Instance> &&
    !detail::IsList<std::remove_cv_t<T>>::value;

// Saves, loads and deletes entities in the store (PrefsProvider), one key per persisted
// member: "__entity." + entity name + "." + entity id + "." + member name. The entity class is
// the registered most-derived class of the instance passed, or T. Main thread only.
//
// Errors: NullReferenceError for a null entity; InvalidOperationError "Entity <full name>
// contains more than one EntityId attribute." and "Entity <full name> doesn't contain EntityId
// attribute."; NotSupportedError "Not supported field type: <full name>"; PrefsFormatError for
// a stored text that cannot be read back (the members loaded before it keep their values).
//
// An entity class declares its name, id and persisted members in the type registry:
//   registry.Class<Slot>("VandrelGames.Slot")
//       .ClassMark(PrefsEntityNameAttribute("SaveSlot"))  // optional; else "Slot"
//       .Field("slotId", &Slot::slotId).Mark(PrefsEntityIdAttribute{})
//       .Field("coins", &Slot::coins).Mark(PrefsFieldAttribute{});
// Only public instance members count, those of registered base classes included.
class PrefsMapper {
 public:
  static constexpr std::string_view EntityKeyPrefix = "__entity";
  static constexpr std::string_view SingleEntityId = "__single";

  // The id member's value, or SingleEntityId for a class without one.
  static std::string GetEntityId(const engine::Instance& entity);
  // Writes the id member (a property with an empty setter ignores it).
  static void SetEntityId(const engine::Instance& entity, const std::string& entityId);

  static std::string GetFieldKey(std::string_view entityId, const engine::TypeInfo& entityType,
                                 const DataMemberInfo& dataMemberInfo);
  static std::string GetFieldKey(std::string_view entityId, const engine::TypeInfo& entityType,
                                 std::string_view dataMemberName);
  static std::vector<std::string> GetEntityKeys(const engine::Instance& entity);
  static std::vector<std::string> GetEntityKeys(const engine::TypeInfo& entityType,
                                                std::string_view entityId);

  // Writes every persisted member in member order, then saves the back end once; returns
  // what that save returned (true once the values are durable).
  static bool Save(const engine::Instance& entity);
  // Reads the stored members into `entity`; a member without a key stays as it is. The id
  // member is not touched and the back end is not saved.
  static void Load(const engine::Instance& entity);
  static void Load(const engine::Instance& entity, std::string_view entityId);
  static void Load(std::span<const engine::Instance> entities);
  // Deletes the keys of every persisted member, then saves the back end once.
  static bool Delete(const engine::Instance& entity);
  static bool Delete(const engine::TypeInfo& entityType, std::string_view entityId);
  // True as soon as one persisted member of the entity is stored.
  static bool Exists(const engine::TypeInfo& entityType, std::string_view entityId);

  // The same operations on C++ objects of registered classes.
  template <PrefsEntity T>
  static std::string GetEntityId(const T& entity) {
    return GetEntityId(InstanceOf(entity));
  }
  template <PrefsEntity T>
  static void SetEntityId(T& entity, const std::string& entityId) {
    SetEntityId(InstanceOf(entity), entityId);
  }
  template <PrefsEntity T>
  static std::vector<std::string> GetEntityKeys(const T& entity) {
    return GetEntityKeys(InstanceOf(entity));
  }
  template <PrefsEntity T>
  static bool Save(const T& entity) {
    return Save(InstanceOf(entity));
  }
  template <PrefsEntity T>
  static void Load(T& entity) {
    Load(InstanceOf(entity));
  }
  template <PrefsEntity T>
  static void Load(T& entity, std::string_view entityId) {
    Load(InstanceOf(entity), entityId);
  }
  // NullReferenceError, before anything loads, for a null element.
  template <PrefsEntity T>
  static void Load(std::span<T* const> entities) {
    std::vector<engine::Instance> instances;
    instances.reserve(entities.size());
    for (T* entity : entities)
      instances.push_back(entity != nullptr ? InstanceOf(*entity) : engine::Instance{});
    Load(std::span<const engine::Instance>(instances));
  }
  // A new T loaded from the keys of its id (SingleEntityId for a class without an id member).
  template <PrefsEntity T>
  static T Load() {
    T entity{};
    Load(InstanceOf(entity));
    return entity;
  }
  // A new T loaded from the keys of `entityId`, which it then takes as its id.
  template <PrefsEntity T>
  static T Load(std::string_view entityId) {
    T entity{};
    const engine::Instance instance = InstanceOf(entity);
    Load(instance, entityId);
    SetEntityId(instance, std::string(entityId));
    return entity;
  }
  template <PrefsEntity T>
  static bool Delete(const T& entity) {
    return Delete(InstanceOf(entity));
  }
  template <PrefsEntity T>
  static bool Delete(std::string_view entityId) {
    return Delete(TypeOf<T>(), entityId);
  }
  template <PrefsEntity T>
  static bool DeleteSingle() {
    return Delete<T>(SingleEntityId);
  }
  template <PrefsEntity T>
  static bool Exists(std::string_view entityId) {
    return Exists(TypeOf<T>(), entityId);
  }
  template <PrefsEntity T>
  static bool ExistsSingle() {
    return Exists<T>(SingleEntityId);
  }

  // The selected member is named by `selector` and must be a member of T holding a P
  // (ArgumentError otherwise); the id comes from `entity`, the entity name from T.
  template <PrefsEntity T, class P>
  static std::string GetFieldKey(const T& entity, std::string_view selector) {
    const engine::TypeInfo& type = TypeOf<T>();
    return GetFieldKey(GetEntityId(InstanceOf(entity)), type,
                       Selected(type, engine::TypeRegistry::Global().Declare<P>(), selector));
  }
  template <PrefsEntity T, class P>
  static bool Delete(const T& entity, std::string_view selector) {
    return DeleteKey(GetFieldKey<T, P>(entity, selector));
  }
  template <PrefsEntity T, class P>
  static bool HasKey(const T& entity, std::string_view selector) {
    return HasStoredKey(GetFieldKey<T, P>(entity, selector));
  }

 private:
  template <class T>
  static engine::Instance InstanceOf(const T& entity) {
    return engine::TypeRegistry::Global().InstanceOf(entity);
  }
  template <class T>
  static const engine::TypeInfo& TypeOf() {
    const engine::TypeInfo* type = engine::TypeRegistry::Global().Find<T>();
    if (type == nullptr) {
      throw engine::InvalidOperationError("PrefsMapper: the entity class " +
                                          engine::ReadableTypeName(typeid(T)) +
                                          " is not registered");
    }
    return *type;
  }
  static const engine::TypeInfo& EntityType(const engine::Instance& entity);
  // The id as a text value, so that callers read the text in place.
  static engine::Value EntityIdText(const engine::Instance& entity);
  static DataMemberInfo Selected(const engine::TypeInfo& type, const engine::TypeInfo* valueType,
                                 std::string_view selector);
  static bool DeleteKey(const std::string& key);
  static bool HasStoredKey(const std::string& key);
};

}  // namespace eco
