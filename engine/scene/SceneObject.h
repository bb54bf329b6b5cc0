#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/ObjectList.h"

namespace engine {

class Scene;
class Transform;

// A named object in a scene (or in a template, outside every scene): a tag, an active flag,
// one Transform (always its first component), its other components and its children.
// An object owns its components and its children.
class SceneObject final : public Object {
 public:
  // A detached object, in no scene; give it to a scene, a template or a parent to keep it.
  explicit SceneObject(std::string name = "New Object");
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // A new empty object in the scene being built, or else the active scene of the current
  // World (InvalidOperationError without one).
  static SceneObject& Create(std::string name);
  static std::unique_ptr<SceneObject> CreateDetached(std::string name);

  // The first object with this name that is active in a loaded scene, depth-first in scene
  // load order; nullptr when there is none.
  static SceneObject* Find(std::string_view name);
  static SceneObject* FindWithTag(std::string_view tag);

  // Copies `original` and its subtree (the copy keeps the name). References that point inside
  // the copied tree point into the copy; others keep their target. With a parent the copy keeps
  // the original's local pose under it; otherwise it goes to the active scene. The copy's
  // components are created, enabled and so on at once if it is active. A parent that is
  // being torn down is refused (InvalidOperationError) before anything is copied.
  static SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
  static SceneObject& Instantiate(const SceneObject& original, Vector3 position,
                                  Quaternion rotation, Transform* parent = nullptr);
  // The same, returning the copy's counterpart of `componentOfOriginal`.
  template <std::derived_from<Component> T>
  static T& Instantiate(const T& componentOfOriginal, Transform* parent = nullptr);
  template <std::derived_from<Component> T>
  static T& Instantiate(const T& componentOfOriginal, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  void SetActive(bool active);
  bool activeSelf() const { return active_; }
  // Active itself and every ancestor active.
  bool activeInHierarchy() const;

  Transform& transform() const { return *transform_; }
  // nullptr for objects outside every scene (templates, detached trees).
  Scene* scene() const { return scene_; }
  SceneObject* parentObject() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_.items(); }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Look-ups by exact type or by base or interface type, in component order.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth-first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // The same, appended to a list of the caller's, so a pass that runs often can reuse one.
  template <class T, class List>
  void GetComponentsInChildren(bool includeInactive, List& into) const;
  // The nearest: this object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;

  template <std::derived_from<Component> T, class... A>
  T& AddComponent(A&&... args);
  // Adds a component made elsewhere (the registry's by-name path). A Transform subclass
  // replaces the plain Transform, keeping the pose and the hierarchy.
  Component& AddComponent(std::unique_ptr<Component> component);

  // Takes ownership of `child` as the last child. The child keeps its local pose.
  // InvalidOperationError while this object is being torn down.
  SceneObject& AddChild(std::unique_ptr<SceneObject> child);

  // True from the start of its teardown (end-of-frame Destroy or DestroyNow) on.
  bool dying() const { return dying_; }

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class World;
  friend class Instantiation;
  friend class Lifecycle;
  friend class ObjectList;

  struct Placement {
    Transform* parent = nullptr;
    bool posed = false;
    Vector3 position;
    Quaternion rotation;
  };

  enum ShellTag { kShell };
  // A copy of the name, tag and active flag only, for Instantiate to fill.
  SceneObject(const SceneObject& original, ShellTag);

  static Scene& TargetScene();
  static Component& InstantiateComponent(const Component& original, const Placement& placement);
  static std::pair<SceneObject&, Component*> InstantiateTree(const SceneObject& original,
                                                             const Placement& placement,
                                                             const Component* wanted);

  // Calls visit(T&) depth-first until it returns false; false when it was stopped.
  template <class T, class Visit>
  bool VisitDepthFirst(bool includeInactive, Visit&& visit) const;

  SceneObject* Root();
  // Where this object is owned: its parent's children or its scene's roots.
  ObjectList* OwnerList();
  std::unique_ptr<SceneObject> Detach();
  // Takes the object as the last child without running any hooks.
  SceneObject& AdoptChild(std::unique_ptr<SceneObject> child);
  // A tree being torn down has already run its children's hooks; a newcomer would be freed
  // with hooks that never ran, so it is refused (InvalidOperationError).
  void CheckTakesChildren(std::string_view childName) const;
  void SetSceneRecursive(Scene* scene);
  void ReplaceTransform(std::unique_ptr<Component> transform);

  std::string tag_ = "Untagged";
  bool active_ = true;
  bool dying_ = false;
  Transform* transform_ = nullptr;
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  ObjectList children_;
  // Where it sits in its owner's list.
  std::size_t slot_ = 0;
};

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& component : components_) {
    if (auto* match = dynamic_cast<T*>(component.get())) return match;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : components_) {
    if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
  }
  return found;
}

template <class T, class Visit>
bool SceneObject::VisitDepthFirst(bool includeInactive, Visit&& visit) const {
  if (!includeInactive && !activeInHierarchy()) return true;
  for (const auto& component : components_) {
    if (auto* match = dynamic_cast<T*>(component.get())) {
      if (!visit(*match)) return false;
    }
  }
  for (const auto& child : children_.items()) {
    if (!child->VisitDepthFirst<T>(includeInactive, visit)) return false;
  }
  return true;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitDepthFirst<T>(includeInactive, [&](T& match) {
    found = &match;
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  GetComponentsInChildren<T>(includeInactive, found);
  return found;
}

template <class T, class List>
void SceneObject::GetComponentsInChildren(bool includeInactive, List& into) const {
  VisitDepthFirst<T>(includeInactive, [&](T& match) {
    into.push_back(&match);
    return true;
  });
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
    if (T* match = object->GetComponent<T>()) return match;
  }
  return nullptr;
}

template <std::derived_from<Component> T, class... A>
T& SceneObject::AddComponent(A&&... args) {
  return static_cast<T&>(AddComponent(MakeObject<T>(std::forward<A>(args)...)));
}

template <std::derived_from<Component> T>
T& SceneObject::Instantiate(const T& componentOfOriginal, Transform* parent) {
  return static_cast<T&>(
      InstantiateComponent(componentOfOriginal, Placement{parent, false, {}, {}}));
}

template <std::derived_from<Component> T>
T& SceneObject::Instantiate(const T& componentOfOriginal, Vector3 position, Quaternion rotation,
                            Transform* parent) {
  return static_cast<T&>(
      InstantiateComponent(componentOfOriginal, Placement{parent, true, position, rotation}));
}

template <class T>
T* Component::GetComponent() const {
  return sceneObject().GetComponent<T>();
}

template <class T>
std::vector<T*> Component::GetComponents() const {
  return sceneObject().GetComponents<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return sceneObject().GetComponentInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return sceneObject().GetComponentsInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent() const {
  return sceneObject().GetComponentInParent<T>();
}

}  // namespace engine
