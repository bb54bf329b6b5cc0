/*
 * Fetches the shared factory for each new key and lets it build the invoker.
 */
#include "utility/MethodInvokerCache.h"

#include "utility/CacheFactories.h"

namespace util {

std::shared_ptr<IMethodInvoker> MethodInvokerCache::Create(const engine::MethodInfo* const& key) {
  return CacheFactories::MethodInvokerFactory()->Create(key);
}

}  // namespace util
