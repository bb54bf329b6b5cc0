/*
 * Builds, copies, searches and re-links the object tree. Each object owns its components and
 * children, and is owned by its parent's list or its scene's roots, or by whoever holds it while
 * detached. Changes to the tree have two steps: AdoptChild, AdoptRoot or Detach fix the links
 * without running hooks, then Lifecycle::Refresh brings the components up to date. Copying follows
 * the same path, with Instantiation making the whole subtree before any of it is placed. The
 * Transform is the first component throughout, and transform_ points at it.
 */
#include "engine/scene/SceneObject.h"

#include <string>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Errors.h"
#include "engine/core/HandleTable.h"
#include "engine/core/RemapScope.h"
#include "engine/core/World.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

// Copies a subtree: reserves a handle for every object and component first, then copies them
// all inside a RemapScope so Refs that point into the tree point into the copy.
class Instantiation {
 public:
  // The order matters: the check refuses before any handle is taken, and every handle is mapped
  // before the first copy, so a Ref to an object later in the tree can be remapped too. The scope
  // ends with the constructor, so remapping covers the copying and not the hooks that follow.
  explicit Instantiation(const SceneObject& original) {
    CheckCopyable(original);
    RemapScope scope;
    Reserve(original, scope);
    try {
      root_ = Copy(original);
    } catch (...) {
      // The destructor does not run when a constructor throws, so the reserved handles are given
      // back here.
      for (ObjectHandle handle : reserved_) HandleTable::Release(handle);
      throw;
    }
  }

  std::unique_ptr<SceneObject> TakeRoot() { return std::move(root_); }
  // at() throws for a component that is not part of the copied tree.
  Component& CounterpartOf(const Component& original) const { return *counterparts_.at(&original); }

 private:
  static void CheckCopyable(const SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
      if (!object.components_[i]->copyable()) {
        throw InvalidOperationError("'" + object.name() + "' cannot be copied: its component " +
                                    std::to_string(i) +
                                    " was not made with MakeObject or has no copy constructor");
      }
    }
    for (const auto& child : object.children()) CheckCopyable(*child);
  }

  void Reserve(const Object& original, RemapScope& scope) {
    const ObjectHandle handle = HandleTable::Reserve();
    reserved_.push_back(handle);
    scope.Map(original.handle(), handle);
  }

  void Reserve(const SceneObject& original, RemapScope& scope) {
    // The cast picks the Object overload; without it this call would choose itself and recurse
    // without end.
    Reserve(static_cast<const Object&>(original), scope);
    for (const auto& component : original.components_) Reserve(*component, scope);
    for (const auto& child : original.children()) Reserve(*child, scope);
  }

  std::unique_ptr<SceneObject> Copy(const SceneObject& original) {
    // The shell has no Transform of its own; the clone of the original's arrives with the other
    // components below.
    std::unique_ptr<SceneObject> copy(new SceneObject(original, SceneObject::kShell));
    for (const auto& component : original.components_) {
      std::unique_ptr<Object> clone = component->Clone();
      // Clone returns an Object pointer, so ownership is released and taken up again under the
      // component type.
      std::unique_ptr<Component> part(static_cast<Component*>(clone.release()));
      part->object_ = copy.get();
      counterparts_[component.get()] = part.get();
      copy->components_.push_back(std::move(part));
    }
    // Components are cloned in order, so the Transform is at index 0 here as it is in the
    // original.
    copy->transform_ = static_cast<Transform*>(copy->components_.front().get());
    // The copy has no scene yet, so AdoptChild hands a null scene down; placing the finished root
    // sets it for the whole tree.
    for (const auto& child : original.children()) copy->AdoptChild(Copy(*child));
    return copy;
  }

  std::vector<ObjectHandle> reserved_;
  std::unordered_map<const Component*, Component*> counterparts_;
  std::unique_ptr<SceneObject> root_;
};

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {
  // The first component of a new object, which Copy and ReplaceTransform rely on.
  auto transform = MakeObject<Transform>();
  transform->object_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

SceneObject::SceneObject(const SceneObject& original, ShellTag)
    : Object(original), tag_(original.tag_), active_(original.active_) {}

// Children go first, while this object's components still exist. The components then go from last
// to first, so the Transform, at index 0, outlives the others.
SceneObject::~SceneObject() {
  children_.Clear();
  while (!components_.empty()) components_.pop_back();
}

SceneObject& SceneObject::Create(std::string name) {
  return TargetScene().CreateRoot(std::move(name));
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
  return std::make_unique<SceneObject>(std::move(name));
}

// A scene under construction wins over the active one, so objects a source creates land in the
// scene it is building.
Scene& SceneObject::TargetScene() {
  SceneManager& scenes = World::Get().scenes();
  Scene* building = scenes.buildingScene();
  return building != nullptr ? *building : scenes.activeScene();
}

namespace {

template <class Match>
SceneObject* FindActive(const SceneObject& object, const Match& match) {
  // An inactive object hides its whole subtree from the search, even children whose own flag is
  // on.
  if (!object.activeInHierarchy()) return nullptr;
  if (match(object)) return const_cast<SceneObject*>(&object);
  for (const auto& child : object.children()) {
    if (SceneObject* found = FindActive(*child, match)) return found;
  }
  return nullptr;
}

template <class Match>
SceneObject* FindInLoadedScenes(const Match& match) {
  World* world = World::Current();
  if (world == nullptr) return nullptr;
  const SceneManager& scenes = world->scenes();
  for (std::size_t i = 0; i < scenes.sceneCount(); ++i) {
    for (const auto& root : scenes.GetSceneAt(i).roots()) {
      if (SceneObject* found = FindActive(*root, match)) return found;
    }
  }
  return nullptr;
}

}  // namespace

SceneObject* SceneObject::Find(std::string_view name) {
  return FindInLoadedScenes([&](const SceneObject& object) { return object.name() == name; });
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
  return FindInLoadedScenes([&](const SceneObject& object) { return object.tag_ == tag; });
}

SceneObject& SceneObject::Instantiate(const SceneObject& original, Transform* parent) {
  return InstantiateTree(original, Placement{parent, false, {}, {}}, nullptr).first;
}

SceneObject& SceneObject::Instantiate(const SceneObject& original, Vector3 position,
                                      Quaternion rotation, Transform* parent) {
  return InstantiateTree(original, Placement{parent, true, position, rotation}, nullptr).first;
}

Component& SceneObject::InstantiateComponent(const Component& original,
                                             const Placement& placement) {
  return *InstantiateTree(original.sceneObject(), placement, &original).second;
}

// Places the copy first, sets its pose next and refreshes last, so its hooks see it where it will
// stay. Returns the new root and, when wanted is given, the copy of that component.
std::pair<SceneObject&, Component*> SceneObject::InstantiateTree(const SceneObject& original,
                                                                 const Placement& placement,
                                                                 const Component* wanted) {
  if (placement.parent != nullptr)
    placement.parent->sceneObject().CheckTakesChildren(original.name());
  // Looked up before copying, even when a parent is given, so a missing active scene throws before
  // anything is made.
  Scene& scene = TargetScene();
  Instantiation instantiation(original);
  Component* counterpart = wanted != nullptr ? &instantiation.CounterpartOf(*wanted) : nullptr;
  std::unique_ptr<SceneObject> root = instantiation.TakeRoot();
  SceneObject& copy = *root;
  if (placement.parent != nullptr) {
    placement.parent->sceneObject().AdoptChild(std::move(root));
  } else {
    scene.AdoptRoot(std::move(root));
    // The copy carries local values, which meant something only under the original's parent. Under
    // a parent at x = 5 without rotation or scale, an original at local x = 1 stands at 6, so the
    // root copy is moved from 1 to 6. A copy given a parent keeps its local values instead.
    if (original.parent_ != nullptr) {
      copy.transform().SetPositionAndRotation(original.transform().position(),
                                              original.transform().rotation());
      copy.transform().SetLocalScale(original.transform().lossyScale());
    }
  }
  // Comes after the step above, so an explicit pose replaces the inherited position and rotation
  // but leaves the scale.
  if (placement.posed)
    copy.transform().SetPositionAndRotation(placement.position, placement.rotation);
  Lifecycle::Refresh(copy);
  return {copy, counterpart};
}

void SceneObject::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  // Refresh weighs the whole chain of parents: switching a child on under an inactive parent
  // changes its flag but runs no enabling hook.
  Lifecycle::Refresh(*this);
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
    if (!object->active_) return false;
  }
  return true;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) throw ArgumentError("AddComponent needs a component");
  if (component->object_ != nullptr) {
    throw ArgumentError("the component already belongs to '" + component->name() + "'");
  }
  Component& added = *component;
  // An object has one Transform, so a second one takes the place of the first instead of being
  // appended.
  if (dynamic_cast<Transform*>(component.get()) != nullptr) {
    ReplaceTransform(std::move(component));
  } else {
    component->object_ = this;
    components_.push_back(std::move(component));
  }
  Lifecycle::Refresh(added);
  return added;
}

void SceneObject::ReplaceTransform(std::unique_ptr<Component> replacement) {
  const Transform& current = *transform_;
  // The exact type is compared: a plain Transform can be replaced, a derived one cannot. The check
  // comes before any change, so a refusal leaves the object as it was.
  if (typeid(current) != typeid(Transform)) {
    throw InvalidOperationError("'" + name() + "' already has a specialised Transform");
  }
  auto* next = static_cast<Transform*>(replacement.get());
  // The local pose carries over, so the object and its children stay where they are.
  next->localPosition_ = transform_->localPosition_;
  next->localRotation_ = transform_->localRotation_;
  next->localScale_ = transform_->localScale_;
  next->object_ = this;
  std::unique_ptr<Component> previous = std::move(components_.front());
  components_.front() = std::move(replacement);
  transform_ = next;
  // Discarded only after the new one is in place, so the old Transform's hooks already find a
  // valid transform_.
  Lifecycle::Discard(std::move(previous));
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
  if (!child) throw ArgumentError("AddChild needs an object");
  // Both are tested because a root has a scene but no parent, while a child of a detached tree has
  // a parent but no scene.
  if (child->parent_ != nullptr || child->scene_ != nullptr) {
    throw ArgumentError("'" + child->name() + "' already has a place; use SetParent");
  }
  CheckTakesChildren(child->name());
  SceneObject& adopted = AdoptChild(std::move(child));
  Lifecycle::Refresh(adopted);
  return adopted;
}

// Links without running hooks; callers that need them call Refresh once the object is fully
// placed.
SceneObject& SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
  child->parent_ = this;
  child->SetSceneRecursive(scene_);
  return children_.Add(std::move(child));
}

void SceneObject::CheckTakesChildren(std::string_view childName) const {
  // MarkDying has already passed over this subtree, so a child added now would be missed by it.
  if (!dying_) return;
  throw InvalidOperationError("'" + name() + "' is being destroyed and cannot take '" +
                              std::string(childName) + "' as a child");
}

SceneObject* SceneObject::Root() {
  SceneObject* object = this;
  while (object->parent_ != nullptr) object = object->parent_;
  return object;
}

ObjectList* SceneObject::OwnerList() {
  // The parent is asked first: a child in a scene has scene_ set as well, but only roots are in
  // the scene's list.
  if (parent_ != nullptr) return &parent_->children_;
  if (scene_ != nullptr) return &scene_->roots_;
  return nullptr;
}

// Clears parent_ but leaves scene_ as it was; the next AdoptChild or AdoptRoot overwrites it.
// Returns nullptr when no list holds the object.
std::unique_ptr<SceneObject> SceneObject::Detach() {
  ObjectList* list = OwnerList();
  if (list == nullptr) return nullptr;
  std::unique_ptr<SceneObject> owned = list->Take(*this);
  if (!owned) return nullptr;
  parent_ = nullptr;
  return owned;
}

// Every object stores its scene itself, so the whole subtree has to be rewritten whenever its root
// changes place.
void SceneObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (const auto& child : children_.items()) child->SetSceneRecursive(scene);
}

}  // namespace engine
