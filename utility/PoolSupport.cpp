/*
 * Stateless helpers for the pools: one builds the root object, one fetches it or throws, two check
 * numbers before they are used, and one logs a lost copy.
 */
#include "utility/PoolSupport.h"

#include <cmath>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"

namespace util {

engine::SceneObject& PoolSupport::CreatePoolRoot(engine::Component& pool, std::string name,
                                                 bool stayTransform) {
  engine::SceneObject& root = engine::SceneObject::Create(std::move(name));
  root.transform().SetParent(&pool.transform(), stayTransform);
  return root;
}

engine::SceneObject& PoolSupport::RequireRoot(const engine::Ref<engine::SceneObject>& poolRoot) {
  engine::SceneObject* root = poolRoot.get();
  if (root == nullptr)
    throw engine::InvalidOperationError(
        "The pool has no root object: call Init before using it, and keep its root");
  return *root;
}

// Zero passes, so a pool may start without copies.
void PoolSupport::CheckSize(std::int32_t size) {
  if (size < 0)
    throw engine::ArgumentOutOfRangeError("A pool's initial size cannot be negative, was " +
                                          std::to_string(size));
}

float PoolSupport::RecoveryDelay(float sec) {
  // Must come before the sign test: NaN < 0 is false, so NaN would otherwise be returned as the
  // delay. Finite values are clamped, so -0.5 gives 0 and 1.5 stays 1.5.
  if (!std::isfinite(sec))
    throw engine::ArgumentError("A delayed recovery needs a finite number of seconds, was " +
                                std::to_string(sec));
  return sec < 0.0f ? 0.0f : sec;
}

void PoolSupport::WarnDestroyedInUse(const engine::Ref<engine::SceneObject>& poolRoot,
                                     const engine::Component& pool) {
  const engine::SceneObject* root = poolRoot.get();
  // The root may be gone as well; the warning is then logged with an empty name.
  engine::Log::Warning(
      (root != nullptr ? root->name() : std::string()) + " 池內物件發生未回收就被刪除的情況",
      &pool);
}

}  // namespace util
