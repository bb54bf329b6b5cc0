/*
 * Both calls look up the pool immediately, so a delayed recovery has its pool chosen before the
 * wait begins.
 */
#include "utility/PoolableObject.h"

#include "utility/ObjectPoolManager.h"
#include "utility/nObjectPool.h"

namespace util {

void PoolableObject::RecoverSelf() {
  ObjectPoolManager::GetObjectPool(*this).Recovery(*this);
}

engine::RoutineHandle PoolableObject::RecoverSelf(float delay) {
  return ObjectPoolManager::GetObjectPool(*this).Recovery(*this, delay);
}

}  // namespace util
