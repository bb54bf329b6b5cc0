#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "utility/PoolableObject.h"
#include "utility/RefSet.h"
#include "utility/RingQueue.h"

namespace util {

// Inactive copies of one template PoolableObject under a root "Pool_<template name>_<key>",
// keyed by the template's object id. Copies learn the key, hear OnReUse and OnRecovery, and
// recovering a free copy again is ignored. It never shrinks. Main thread only.
class nObjectPool : public engine::Component {
 public:
  nObjectPool() = default;
  // The copy takes the settings; it builds its own copies when it is initialised.
  nObjectPool(const nObjectPool& other);

  // Init() when autoInit is set.
  void OnCreated() override;

  // Init(poolableObject, initailSize).
  void Init();
  // Takes obj's object id as the key, makes the pool root and `size` inactive copies.
  // ArgumentOutOfRangeError for a negative size.
  void Init(PoolableObject& obj, std::int32_t size);

  // The oldest free copy (or NewOne() when none is free), posed at once, parented under
  // `parent` (nullptr: a root of its scene) keeping that pose, activated, then OnReUse.
  PoolableObject& ReUse(engine::Vector3 position, engine::Quaternion rotation,
                        engine::Transform* parent);
  // Component T of a re-used copy; a copy without one goes back to the pool and nullptr is
  // returned.
  template <class T>
  T* ReUse(engine::Vector3 position, engine::Quaternion rotation, engine::Transform* parent);
  // A new active copy under the pool root, keyed to this pool.
  PoolableObject& NewOne();

  // Queues the object, deactivates it, parents it under the root and calls OnRecovery; an
  // object that is already free is left alone.
  void Recovery(PoolableObject& poolableObject);
  // Recovery(poolableObject) after `sec` seconds of scaled time, on a routine of this pool:
  // it stops, leaving the object out, when the pool's object is deactivated or destroyed.
  // ArgumentError when `sec` is not finite; a negative delay is none.
  engine::RoutineHandle Recovery(PoolableObject& poolableObject, float sec);
  // Takes back every handed-out copy without OnRecovery, warning about each one destroyed
  // meanwhile.
  void RecoveryAll();

  bool isReachPoolMax() const { return m_pool.empty(); }
  // The free copies.
  std::int32_t Count() const { return static_cast<std::int32_t>(m_pool.size()); }
  // The handed-out copies.
  std::size_t CountInUse() const { return m_pool_using.size(); }

  engine::Ref<engine::SceneObject> poolRoot;
  engine::Ref<PoolableObject> poolableObject;
  std::int32_t poolKey = 0;
  std::int32_t initailSize = 3;
  bool autoInit = false;
  bool stayTransform = true;

 private:
  PoolableObject* TakeFree();
  void ReserveFor(std::size_t owned);
  // Parks a copy under the root unless a hook of its deactivation handed it out again;
  // false then.
  bool Park(PoolableObject& copy, engine::SceneObject& root);
  engine::Enumerator RecoverAfter(engine::Ref<PoolableObject> poolableObject, float sec);

  RingQueue<engine::Ref<PoolableObject>> m_pool;
  RefSet<engine::Ref<PoolableObject>> m_pool_using;
  std::size_t owned_ = 0;
};

template <class T>
T* nObjectPool::ReUse(engine::Vector3 position, engine::Quaternion rotation,
                      engine::Transform* parent) {
  PoolableObject& copy = ReUse(position, rotation, parent);
  if (T* found = copy.GetComponent<T>()) return found;
  Recovery(copy);
  return nullptr;
}

}  // namespace util
