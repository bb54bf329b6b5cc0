#pragma once

#include <memory>

#include "utility/ReflectionCacheTypes.h"
#include "utility/ReflectorCache.h"

namespace util {

// One property accessor per descriptor, made by CacheFactories::PropertyAccessorFactory().
class PropertyAccessorCache
    : public ReflectorCache<const engine::MemberInfo*, std::shared_ptr<IAccessor>> {
 protected:
  std::shared_ptr<IAccessor> Create(const engine::MemberInfo* const& key) override;
};

}  // namespace util
