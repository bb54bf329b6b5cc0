#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TypeInfo;
}

namespace eco {

// The store keys of entities already saved or loaded: per entity class and entity id, the key
// of each persisted member, in member order. Keys never go stale (they come from the class
// declaration and the id), so a balance saved on every credit builds its key once. Each class
// keeps at most kMaximumIds ids; keys of further ids are built on each request, into storage
// of the caller's. Main thread only.
class PrefsKeyCache {
 public:
  static constexpr std::size_t kMaximumIds = 64;
  using Keys = std::vector<std::string>;

  // The keys of `entityId`'s persisted members: the cached ones, which stay for the process, or,
  // once the class has cached kMaximumIds ids, `uncached` filled with them.
  static const Keys& GetFieldKeys(const engine::TypeInfo& entityType, std::string_view entityId,
                                  Keys& uncached);

 private:
  static void Build(const engine::TypeInfo& entityType, std::string_view entityId, Keys& keys);

  static std::map<const engine::TypeInfo*, std::map<std::string, Keys, std::less<>>> Cache;
};

}  // namespace eco
