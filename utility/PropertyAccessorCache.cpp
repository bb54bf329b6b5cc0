/*
 * Answers a miss in Get by asking the property factory, while Get holds the write lock.
 */
#include "utility/PropertyAccessorCache.h"

#include "utility/CacheFactories.h"

namespace util {

std::shared_ptr<IAccessor> PropertyAccessorCache::Create(const engine::MemberInfo* const& key) {
  return CacheFactories::PropertyAccessorFactory()->Create(key);
}

}  // namespace util
