#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace util {

// What the two pool kinds share: their root object, their checks and their warning.
class PoolSupport {
 public:
  // A new object named `name`, parented under the pool's own transform (keeping its world
  // pose when stayTransform).
  static engine::SceneObject& CreatePoolRoot(engine::Component& pool, std::string name,
                                             bool stayTransform);
  // The root, or InvalidOperationError when the pool was never initialised or its root is gone.
  static engine::SceneObject& RequireRoot(const engine::Ref<engine::SceneObject>& poolRoot);
  // ArgumentOutOfRangeError for a negative size.
  static void CheckSize(std::int32_t size);
  // The delay to wait: ArgumentError when it is not finite, 0 when it is negative.
  static float RecoveryDelay(float sec);
  // "<pool root> 池內物件發生未回收就被刪除的情況".
  static void WarnDestroyedInUse(const engine::Ref<engine::SceneObject>& poolRoot,
                                 const engine::Component& pool);
};

}  // namespace util
