#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "utility/PoolableObject.h"
#include "utility/SceneSingleton.h"
#include "utility/nObjectPool.h"

namespace util {

// Makes nObjectPools on demand, as components of its own object, and finds them by key:
// a template by its own object id, a pooled copy by the key its pool gave it.
class ObjectPoolManager : public SceneSingleton<ObjectPoolManager> {
 public:
  static constexpr std::int32_t DEFAULT_POOL_SIZE = 3;

  // Every pool made, by key. An entry whose pool is gone counts as none.
  static inline std::unordered_map<std::int32_t, engine::Ref<nObjectPool>> PoolDict;

  // The pool for the object's key, made with DEFAULT_POOL_SIZE copies when there is none.
  static nObjectPool& GetObjectPool(PoolableObject& poolableObject);
  static PoolableObject& GetObject(PoolableObject& poolableObject, engine::Vector3 pos,
                                   engine::Quaternion rot, engine::Transform* parent);
  template <class T>
  static T* GetObject(PoolableObject& poolableObject, engine::Vector3 pos, engine::Quaternion rot,
                      engine::Transform* parent) {
    return GetObjectPool(poolableObject).ReUse<T>(pos, rot, parent);
  }
  // A new pool of `size` copies of refIPoolable on the manager's object, listed in PoolDict.
  // ArgumentOutOfRangeError for a negative size.
  static nObjectPool& CreateNewObjectPool(PoolableObject& refIPoolable, std::int32_t size);
};

}  // namespace util
