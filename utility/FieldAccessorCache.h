#pragma once

#include <memory>

#include "utility/ReflectionCacheTypes.h"
#include "utility/ReflectorCache.h"

namespace util {

// One field accessor per descriptor, made by CacheFactories::FieldAccessorFactory().
class FieldAccessorCache
    : public ReflectorCache<const engine::MemberInfo*, std::shared_ptr<IAccessor>> {
 protected:
  std::shared_ptr<IAccessor> Create(const engine::MemberInfo* const& key) override;
};

}  // namespace util
