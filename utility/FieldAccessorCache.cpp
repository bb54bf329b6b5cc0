/*
 * Makes the cache's entries by passing each descriptor to the field accessor factory.
 */
#include "utility/FieldAccessorCache.h"

#include "utility/CacheFactories.h"

namespace util {

std::shared_ptr<IAccessor> FieldAccessorCache::Create(const engine::MemberInfo* const& key) {
  return CacheFactories::FieldAccessorFactory()->Create(key);
}

}  // namespace util
