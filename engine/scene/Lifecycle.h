#pragma once

#include <exception>
#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"

namespace engine {

class ObjectList;
class SceneObject;

// The transitions of component life, shared by activation, scenes, Instantiate and Destroy.
// Every hook runs guarded: an error it raises is logged and the transition goes on.
class Lifecycle {
 public:
  // Live: active in the hierarchy of a loaded scene, and not being torn down.
  static bool IsLive(const SceneObject& object);

  // Brings every component of the subtree (depth-first, in content order) to the state the
  // objects' activity asks for: created, enabled or disabled.
  static void Refresh(SceneObject& root);
  static void Refresh(Component& component);

  // Disabled and destroyed hooks, children first; then the subtree leaves its owner and its
  // Refs test false. The memory goes once no hook can still be running inside it.
  static void Teardown(SceneObject& root);
  // The same for every root of a scene, in order; the roots list ends up empty.
  static void TeardownAll(ObjectList& roots);
  static void Teardown(Component& component);
  // The same for a component already taken off its object.
  static void Discard(std::unique_ptr<Component> component);

  // Runs fn(); an error it raises is logged with the component as context.
  template <class Fn>
  static void Guarded(const Component& component, Fn&& fn);

 private:
  static void RefreshObject(SceneObject& object);
  static void MarkDying(SceneObject& root);
  // A dying tree's routines stop before any of its hooks run; the tree is marked dying first,
  // so nothing starts new ones.
  static void StopRoutines(SceneObject& root);
  static void TearDownHooks(SceneObject& object);
  static void ReleaseHandles(SceneObject& object);
  static void Disable(Component& component);
  // Hands the object to the World to free once no hook can be inside it; without a World it
  // goes at once.
  static void Bury(std::unique_ptr<Object> object);
};

template <class Fn>
void Lifecycle::Guarded(const Component& component, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& error) {
    Log::Exception(error, component.name());
  } catch (...) {
    Log::Error("A hook raised an error that is not a std::exception", component.name());
  }
}

}  // namespace engine
