#pragma once

#include <string>
#include <vector>

#include "engine/core/HookLists.h"
#include "engine/core/Object.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/EnumeratorRef.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class Collider;
class SceneObject;
class Transform;
class World;

// Base of all behaviour on a scene object. The World calls the hooks:
//   OnCreated    once, the first time the object is active in a loaded scene
//   OnEnabled    after OnCreated, and again on every re-activation or re-enable
//   OnStart      once, before the first frame step, once active and enabled
//   OnFixedStep / OnFrameStep / OnLateStep / OnGui   each frame while active and enabled
//   OnDisabled   when the object is deactivated, the component disabled, or before destruction
//   OnDestroyed  when the component goes (only if OnCreated ran)
// Errors raised by a hook are logged and the frame goes on.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnStart() {}
  virtual void OnFixedStep() {}
  virtual void OnFrameStep() {}
  virtual void OnLateStep() {}
  virtual void OnGui() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in a loaded scene (already true inside OnCreated).
  bool isActiveAndEnabled() const;
  bool attached() const { return object_ != nullptr; }

  // The owning object; NullReferenceError when the component is not attached.
  SceneObject& sceneObject() const;
  Transform& transform() const;
  // A component's name is its object's name.
  const std::string& name() const override;
  void SetName(std::string name) override;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Engine routines hosted by this component (see RoutineScheduler). A routine stops when this
  // component's object is deactivated or destroyed, when this component is destroyed, or by its
  // handle. Disabling the component alone does not stop its routines, and a disabled component
  // of an active object may start one. Starting while the object is inactive or being destroyed
  // is refused with a warning and an empty handle.
  RoutineHandle StartRoutine(EnumeratorRef routine);
  void StopRoutine(const RoutineHandle& routine);
  void StopAllRoutines();
  // Whether routines may start here: attached to an object active in a loaded scene, and
  // neither being destroyed.
  bool canHostRoutines() const;

 private:
  friend class SceneObject;
  friend class World;
  friend class HookList;
  friend class Lifecycle;
  friend class Instantiation;
  friend class RoutineScheduler;

  SceneObject* object_ = nullptr;
  World* world_ = nullptr;  // the World whose hook lists hold this component
  HookLists::Slots listSlots_ = HookLists::kUnlisted;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;
  bool started_ = false;
  bool dying_ = false;
  std::uint32_t firstRoutine_ = kNoRoutineSlot;  // the scheduler's list of this host's routines
};

}  // namespace engine

#include "engine/scene/SceneObject.h"
