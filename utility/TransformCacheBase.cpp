/*
 * Resolves a component's transform on demand and refills the cache whenever the held reference has
 * gone empty.
 */
#include "utility/TransformCacheBase.h"

namespace util {

TransformCacheBase::TransformCacheBase(const TransformCacheBase& other) : Component(other) {}

engine::Transform& TransformCacheBase::transformCache() const {
  if (engine::Transform* cached = _transformCache.get()) return *cached;
  engine::Transform& own = transform();
  _transformCache = own;
  return own;
}

}  // namespace util
