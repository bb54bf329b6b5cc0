#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "utility/RefSet.h"
#include "utility/RingQueue.h"

namespace util {

// Inactive copies of one template object, kept under a root object "Pool_<template name>"
// and handed out as scene objects. Copies are made when the pool is initialised and when it
// runs dry; it never shrinks. Recovering an object that is already free queues it again,
// so it becomes free twice. Main thread only.
class ObjectPool : public engine::Component {
 public:
  ObjectPool() = default;
  // The copy takes the settings; it builds its own copies when it is initialised.
  ObjectPool(const ObjectPool& other);

  // Init() when autoInit is set.
  void OnCreated() override;

  // Init(template, initailSize).
  void Init();
  // Makes the pool root and `size` inactive copies of `obj`. ArgumentOutOfRangeError for a
  // negative size.
  void Init(engine::SceneObject& obj, std::int32_t size);

  // The oldest free copy (or a new one when none is free), placed at the world position,
  // then the world rotation, and activated. It stays under the pool root.
  engine::SceneObject& ReUse(engine::Vector3 position, engine::Quaternion rotation);
  // Component T of a re-used copy. A copy without one goes back to the pool and
  // NullReferenceError "Object doesn't contain given Components" is raised.
  template <class T>
  T& ReUse(engine::Vector3 position, engine::Quaternion rotation);

  // Queues the object, deactivates it and parents it under the pool root. Nothing checks
  // that it was handed out by this pool.
  void Recovery(engine::SceneObject& recovery);
  // Recovery(recovery) after `sec` seconds of scaled time, on a routine of this pool: it
  // stops, leaving the object out, when the pool's object is deactivated or destroyed.
  // ArgumentError when `sec` is not finite; a negative delay is none.
  engine::RoutineHandle Recovery(engine::SceneObject& recovery, float sec);
  // Takes back every handed-out copy, warning about each one destroyed meanwhile.
  void RecoveryAll();

  bool isReachPoolMax() const { return m_pool.empty(); }
  // The free copies.
  std::int32_t Count() const { return static_cast<std::int32_t>(m_pool.size()); }
  // The handed-out copies.
  std::size_t CountInUse() const { return m_pool_using.size(); }

  engine::Ref<engine::SceneObject> poolRoot;
  // Content key "template" (a reserved word in C++).
  engine::Ref<engine::SceneObject> template_;
  std::int32_t initailSize = 20;
  bool autoInit = false;
  bool stayTransform = true;

 private:
  engine::SceneObject& NewCopy(engine::SceneObject& root);
  engine::SceneObject* TakeFree();
  // Makes room so the next copies are handed out and taken back without allocating.
  void ReserveFor(std::size_t owned);
  engine::Enumerator RecoverAfter(engine::Ref<engine::SceneObject> recovery, float sec);

  RingQueue<engine::Ref<engine::SceneObject>> m_pool;
  RefSet<engine::Ref<engine::SceneObject>> m_pool_using;
  std::size_t owned_ = 0;
};

template <class T>
T& ObjectPool::ReUse(engine::Vector3 position, engine::Quaternion rotation) {
  engine::SceneObject& copy = ReUse(position, rotation);
  if (T* found = copy.GetComponent<T>()) return *found;
  Recovery(copy);
  throw engine::NullReferenceError("Object doesn't contain given Components");
}

}  // namespace util
