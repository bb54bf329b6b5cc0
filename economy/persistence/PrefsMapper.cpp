/*
 * Moves entities between memory and the key-value store by walking the persisted members of their
 * registered class. An operation first resolves the class and the id, then derives one key per
 * member. Save and Load take the keys from PrefsKeyCache, while Delete and Exists build them anew.
 * A handler chosen by member type converts between the value and its stored form, and
 * PrefsProvider reaches the back end. Writes and deletions end with one save of the back end;
 * loads do not save.
 */
#include "economy/persistence/PrefsMapper.h"

#include "economy/persistence/PrefsCache.h"
#include "economy/persistence/PrefsFieldFactory.h"
#include "economy/persistence/PrefsKeyCache.h"
#include "economy/persistence/PrefsProvider.h"

namespace eco {

namespace {

[[noreturn]] void MoreThanOneId(const engine::TypeInfo& type) {
  throw engine::InvalidOperationError("Entity " + type.fullName() +
                                      " contains more than one EntityId attribute.");
}

}  // namespace

// An empty instance and an instance without a registered class are told apart here, so the callers
// can use the returned reference without further checks.
const engine::TypeInfo& PrefsMapper::EntityType(const engine::Instance& entity) {
  if (!entity) throw engine::NullReferenceError("PrefsMapper: the entity is null");
  if (entity.type == nullptr) {
    throw engine::InvalidOperationError("PrefsMapper: the entity's class is not registered");
  }
  return *entity.type;
}

std::string PrefsMapper::GetEntityId(const engine::Instance& entity) {
  return EntityIdText(entity).AsString();
}

engine::Value PrefsMapper::EntityIdText(const engine::Instance& entity) {
  const engine::TypeInfo& type = EntityType(entity);
  const auto& ids = PrefsCache::GetDataMemberInfoWithEntityIdAttribute(type);
  // A class without an id member shares one fixed id, so its objects read and write the same keys.
  if (ids.empty()) return engine::Value::Of(std::string(SingleEntityId));
  if (ids.size() > 1) MoreThanOneId(type);
  const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  const engine::TypeInfo* text = engine::ValueTraits<std::string>::Type(registry);
  engine::Value id = ids.front().GetValue(entity);
  // Callers read the result with AsString, so an id member of another type is converted to text
  // first.
  return id.type() == text ? id : registry.Convert(id, text);
}

void PrefsMapper::SetEntityId(const engine::Instance& entity, const std::string& entityId) {
  const engine::TypeInfo& type = EntityType(entity);
  const auto& ids = PrefsCache::GetDataMemberInfoWithEntityIdAttribute(type);
  // Reading falls back to SingleEntityId, but writing has no member to put the id in.
  // Load<T>(entityId) therefore throws here for such a class, after its members were loaded.
  if (ids.empty()) {
    throw engine::InvalidOperationError("Entity " + type.fullName() +
                                        " doesn't contain EntityId attribute.");
  }
  if (ids.size() > 1) MoreThanOneId(type);
  ids.front().SetValue(entity, engine::Value::Of(entityId));
}

std::string PrefsMapper::GetFieldKey(std::string_view entityId, const engine::TypeInfo& entityType,
                                     const DataMemberInfo& dataMemberInfo) {
  return GetFieldKey(entityId, entityType, dataMemberInfo.GetName());
}

std::string PrefsMapper::GetFieldKey(std::string_view entityId, const engine::TypeInfo& entityType,
                                     std::string_view dataMemberName) {
  const std::string& entityName = PrefsCache::GetEntityName(entityType);
  std::string key;
  // The 3 counts the dots between the four parts. "__entity.SaveSlot.3.coins" takes 8 + 8 + 1 + 5
  // + 3 = 25 characters, so the appends below need no second allocation.
  key.reserve(EntityKeyPrefix.size() + entityName.size() + entityId.size() + dataMemberName.size() +
              3);
  key.append(EntityKeyPrefix).append(".").append(entityName).append(".");
  key.append(entityId).append(".").append(dataMemberName);
  return key;
}

std::vector<std::string> PrefsMapper::GetEntityKeys(const engine::Instance& entity) {
  return GetEntityKeys(EntityType(entity), GetEntityId(entity));
}

std::vector<std::string> PrefsMapper::GetEntityKeys(const engine::TypeInfo& entityType,
                                                    std::string_view entityId) {
  std::vector<std::string> keys;
  for (const DataMemberInfo& member : PrefsCache::GetDataMemberInfoWithFieldAttribute(entityType)) {
    keys.push_back(GetFieldKey(entityId, entityType, member));
  }
  return keys;
}

// The keys come from the key cache and the id is read in place, so saving a member of a built-in
// type allocates nothing once its id has been saved or loaded before.
bool PrefsMapper::Save(const engine::Instance& entity) {
  const engine::TypeInfo& type = EntityType(entity);
  // The id stays in a named local because its text is read in place for the key lookup.
  const engine::Value id = EntityIdText(entity);
  PrefsKeyCache::Keys uncached;
  const auto& keys = PrefsKeyCache::GetFieldKeys(type, id.AsString(), uncached);
  const auto& members = PrefsCache::GetDataMemberInfoWithFieldAttribute(type);
  // Keys and members come from the same member list of the same class, so index i means the same
  // member in both. An exception from a handler ends the loop before the back end is saved, with
  // the earlier members already passed to it.
  for (std::size_t i = 0; i < members.size(); ++i) {
    const PrefsFieldHandler& handler = PrefsFieldFactory::Get(*members[i].GetMemberInfoType());
    handler.SetValue(keys[i], members[i], entity);
  }
  return PrefsProvider::Save();
}

void PrefsMapper::Load(const engine::Instance& entity) {
  Load(entity, EntityIdText(entity).AsString());
}

void PrefsMapper::Load(const engine::Instance& entity, std::string_view entityId) {
  const engine::TypeInfo& type = EntityType(entity);
  // This must outlive the loop, since `keys` refers to it when the class's cache is full.
  PrefsKeyCache::Keys uncached;
  const auto& keys = PrefsKeyCache::GetFieldKeys(type, entityId, uncached);
  const auto& members = PrefsCache::GetDataMemberInfoWithFieldAttribute(type);
  for (std::size_t i = 0; i < members.size(); ++i) {
    // Skipping a missing key keeps the member's current value. It also protects handlers that
    // cannot read an empty text: Vector2FieldHandler would get "" and fail because the prefix is
    // missing. The handler lookup comes after this test, so an unsupported member type raises no
    // error while nothing is stored for it.
    if (!PrefsProvider::HasKey(keys[i])) continue;
    const PrefsFieldHandler& handler = PrefsFieldFactory::Get(*members[i].GetMemberInfoType());
    members[i].SetValue(entity, handler.GetValue(keys[i]));
  }
}

void PrefsMapper::Load(std::span<const engine::Instance> entities) {
  // A first pass over the whole list makes a null or unregistered element throw before an earlier
  // entity has been changed. Stored texts are not checked here, so a format error in the second
  // pass leaves the entities before it loaded.
  for (const engine::Instance& entity : entities) EntityType(entity);
  for (const engine::Instance& entity : entities) Load(entity);
}

bool PrefsMapper::Delete(const engine::Instance& entity) {
  // The cached keys can stay after a deletion, because they depend on the class and the id and not
  // on what is stored.
  for (const std::string& key : GetEntityKeys(entity)) PrefsProvider::DeleteKey(key);
  return PrefsProvider::Save();
}

bool PrefsMapper::Delete(const engine::TypeInfo& entityType, std::string_view entityId) {
  for (const std::string& key : GetEntityKeys(entityType, entityId)) PrefsProvider::DeleteKey(key);
  return PrefsProvider::Save();
}

// A class without persisted members has no keys, so the answer is false even after such an entity
// was saved.
bool PrefsMapper::Exists(const engine::TypeInfo& entityType, std::string_view entityId) {
  for (const std::string& key : GetEntityKeys(entityType, entityId)) {
    if (PrefsProvider::HasKey(key)) return true;
  }
  return false;
}

DataMemberInfo PrefsMapper::Selected(const engine::TypeInfo& type,
                                     const engine::TypeInfo* valueType, std::string_view selector) {
  const engine::MemberInfo* member = type.FindMember(selector);
  if (member == nullptr) {
    throw engine::ArgumentError("PrefsMapper: " + type.fullName() + " has no member '" +
                                std::string(selector) + "'");
  }
  // Types are compared by TypeInfo address, with no conversion, so selecting an integer member as
  // a float is an error.
  if (member->valueType() != valueType) {
    throw engine::ArgumentError("PrefsMapper: " + type.fullName() + "." + member->name() +
                                " holds a " + member->valueType()->fullName() + ", not a " +
                                valueType->fullName());
  }
  return DataMemberInfo(*member);
}

// Gives the selector form of Delete the same ending as the entity forms: the removal is followed
// by a save, whose result is returned.
bool PrefsMapper::DeleteKey(const std::string& key) {
  PrefsProvider::DeleteKey(key);
  return PrefsProvider::Save();
}

bool PrefsMapper::HasStoredKey(const std::string& key) {
  return PrefsProvider::HasKey(key);
}

}  // namespace eco
