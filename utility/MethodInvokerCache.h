#pragma once

#include <memory>

#include "utility/ReflectionCacheTypes.h"
#include "utility/ReflectorCache.h"

namespace util {

// One method invoker per descriptor, made by CacheFactories::MethodInvokerFactory().
class MethodInvokerCache
    : public ReflectorCache<const engine::MethodInfo*, std::shared_ptr<IMethodInvoker>> {
 protected:
  std::shared_ptr<IMethodInvoker> Create(const engine::MethodInfo* const& key) override;
};

}  // namespace util
