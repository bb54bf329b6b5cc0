/*
 * Answers which members of an entity class are persisted, which hold its id, and what name its
 * keys use. Each answer is worked out from the registry's marks on the first request and stored in
 * a static map under the class's TypeInfo address. Later requests return a reference to the stored
 * entry.
 */
#include "economy/persistence/PrefsCache.h"

#include "economy/persistence/PrefsEntityIdAttribute.h"
#include "economy/persistence/PrefsEntityNameAttribute.h"
#include "economy/persistence/PrefsFieldAttribute.h"
#include "engine/registry/TypeInfo.h"

namespace eco {

std::map<const engine::TypeInfo*, PrefsCache::Members> PrefsCache::DataMemberInfosFieldCache;
std::map<const engine::TypeInfo*, PrefsCache::Members> PrefsCache::DataMemberInfosEntityIdCache;
std::map<const engine::TypeInfo*, std::string> PrefsCache::EntityNameCache;

namespace {

template <class M>
PrefsCache::Members MarkedMembers(const engine::TypeInfo& type) {
  PrefsCache::Members found;
  // Passing true brings in the members of base classes.
  for (const engine::MemberInfo* member : type.Members(true)) {
    if (member->access() != engine::Access::Public || member->isStatic()) continue;
    if (member->marks().Find<M>() != nullptr) found.emplace_back(*member);
  }
  return found;
}

template <class M, class Map>
const PrefsCache::Members& Cached(Map& cache, const engine::TypeInfo& type) {
  // A class with no marked members is cached too, as an empty list, so it is not scanned again.
  // Map entries stay in place as others are added, which keeps returned references valid.
  auto it = cache.find(&type);
  if (it == cache.end()) it = cache.emplace(&type, MarkedMembers<M>(type)).first;
  return it->second;
}

}  // namespace

const PrefsCache::Members& PrefsCache::GetDataMemberInfoWithFieldAttribute(
    const engine::TypeInfo& type) {
  return Cached<PrefsFieldAttribute>(DataMemberInfosFieldCache, type);
}

const PrefsCache::Members& PrefsCache::GetDataMemberInfoWithEntityIdAttribute(
    const engine::TypeInfo& type) {
  return Cached<PrefsEntityIdAttribute>(DataMemberInfosEntityIdCache, type);
}

const std::string& PrefsCache::GetEntityName(const engine::TypeInfo& type) {
  auto it = EntityNameCache.find(&type);
  if (it == EntityNameCache.end()) {
    const auto* mark = type.FindMark<PrefsEntityNameAttribute>();
    // The name is copied into the cache, so the result does not depend on the mark.
    std::string name = mark != nullptr ? mark->Name : std::string(type.name());
    it = EntityNameCache.emplace(&type, std::move(name)).first;
  }
  return it->second;
}

}  // namespace eco
