#pragma once

#include <cstdint>

#include "engine/routine/RoutineHandle.h"
#include "utility/TransformCacheBase.h"

namespace util {

// A component handed out by an nObjectPool. It knows the key of the pool that made it, can
// return itself there, and hears when it is re-used and recovered.
class PoolableObject : public TransformCacheBase {
 public:
  std::int32_t poolKey() const { return poolKey_; }
  void SetPoolKey(std::int32_t key) { poolKey_ = key; }

  // Returns this object to the pool ObjectPoolManager::GetObjectPool(*this) finds.
  virtual void RecoverSelf();
  // The same after `delay` seconds of scaled time, on a routine of that pool.
  virtual engine::RoutineHandle RecoverSelf(float delay);
  // Called after the pool took this object back.
  virtual void OnRecovery() {}
  // Called after the pool handed this object out.
  virtual void OnReUse() {}

 private:
  std::int32_t poolKey_ = 0;
};

}  // namespace util
