/*
 * Builds the store keys of an entity class and id on the first request and returns the same list
 * on later ones. A class's table that is full is left unchanged, and the list goes into the
 * caller's vector instead. Keys follow the persisted member order, so callers can pair the two by
 * index.
 */
#include "economy/persistence/PrefsKeyCache.h"

#include "economy/persistence/PrefsCache.h"
#include "economy/persistence/PrefsMapper.h"

namespace eco {

std::map<const engine::TypeInfo*, std::map<std::string, PrefsKeyCache::Keys, std::less<>>>
    PrefsKeyCache::Cache;

const PrefsKeyCache::Keys& PrefsKeyCache::GetFieldKeys(const engine::TypeInfo& entityType,
                                                       std::string_view entityId, Keys& uncached) {
  auto& ids = Cache[&entityType];
  if (const auto found = ids.find(entityId); found != ids.end()) return found->second;
  if (ids.size() >= kMaximumIds) {
    Build(entityType, entityId, uncached);
    return uncached;
  }
  Keys keys;
  Build(entityType, entityId, keys);
  // A std::map insertion moves no existing node, so references returned earlier stay valid while
  // further ids are added.
  return ids.emplace(std::string(entityId), std::move(keys)).first->second;
}

void PrefsKeyCache::Build(const engine::TypeInfo& entityType, std::string_view entityId,
                          Keys& keys) {
  keys.clear();
  for (const DataMemberInfo& member : PrefsCache::GetDataMemberInfoWithFieldAttribute(entityType)) {
    keys.push_back(PrefsMapper::GetFieldKey(entityId, entityType, member));
  }
}

}  // namespace eco
