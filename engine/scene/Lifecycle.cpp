/*
 * Moves components through created, enabled, disabled and destroyed, running the matching hook at
 * each step. Refresh compares a component's flags with what its object's activity asks for and
 * runs only the difference, so repeating it without a change runs nothing. Teardown goes one way:
 * mark the subtree dying, stop its routines, run the hooks, detach, release handles, bury. Hooks
 * may change the tree, so created_ and live_ change before their hook runs, and passes that run
 * hooks walk snapshots instead of the live lists.
 */
#include "engine/scene/Lifecycle.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// A list for one pass's snapshot, reused: hooks may change the tree while a pass walks it, and
// passes nest (a hook may activate other objects), so each pass takes a list of its own from a
// free stack and gives it back. Activation and re-parenting then allocate nothing once warm.
template <class T>
class Snapshot {
 public:
  Snapshot() : list_(Take()) {}
  ~Snapshot() {
    list_->clear();
    Free().push_back(std::move(list_));  // never grows: room was made when the list was made
  }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  std::vector<T>& list() { return *list_; }

 private:
  using List = std::unique_ptr<std::vector<T>>;
  struct Pool {
    std::vector<List> free;
    std::size_t made = 0;
  };
  static Pool& Lists() {
    thread_local Pool pool;
    return pool;
  }
  static std::vector<List>& Free() { return Lists().free; }
  static List Take() {
    Pool& pool = Lists();
    if (pool.free.empty()) {
      // Room for every list this thread has made plus the one about to be made: with made at 2
      // this reserves 3. The destructor can then give its list back without allocating, and so
      // without throwing.
      pool.free.reserve(pool.made + 1);
      ++pool.made;
      return std::make_unique<std::vector<T>>();
    }
    List list = std::move(pool.free.back());
    pool.free.pop_back();
    return list;
  }

  List list_;
};

// Parents come before their children, so creation and enabling reach an object ahead of what hangs
// below it.
void CollectPreOrder(SceneObject& object, std::vector<Ref<SceneObject>>& out) {
  out.emplace_back(&object);
  for (const auto& child : object.children()) CollectPreOrder(*child, out);
}

void ComponentsOf(const SceneObject& object, std::vector<Ref<Component>>& out) {
  out.clear();
  for (const auto& component : object.components()) out.emplace_back(component.get());
}

}  // namespace

bool Lifecycle::IsLive(const SceneObject& object) {
  return !object.dying_ && object.scene_ != nullptr && object.scene_->isLoaded() &&
         object.activeInHierarchy();
}

void Lifecycle::Refresh(SceneObject& root) {
  World* world = World::Current();
  if (world == nullptr) return;
  World::HookScope scope(*world);
  Snapshot<Ref<SceneObject>> objects;
  CollectPreOrder(root, objects.list());
  for (const Ref<SceneObject>& object : objects.list()) {
    // A hook earlier in the pass may have destroyed this object: its Ref is then null, or it is
    // marked dying while its teardown still runs.
    if (SceneObject* alive = object.get(); alive != nullptr && !alive->dying_) {
      RefreshObject(*alive);
    }
  }
}

void Lifecycle::RefreshObject(SceneObject& object) {
  Snapshot<Ref<Component>> components;
  for (const auto& component : object.components()) components.list().emplace_back(component.get());
  for (const Ref<Component>& component : components.list()) {
    if (Component* alive = component.get(); alive != nullptr && alive->object_ == &object) {
      Refresh(*alive);
    }
  }
}

void Lifecycle::Refresh(Component& component) {
  World* world = World::Current();
  if (world == nullptr || component.dying_ || component.object_ == nullptr) return;
  World::HookScope scope(*world);
  // Routines live on the object: they stop once it is not live, whatever the component's state.
  if (!IsLive(*component.object_)) component.StopAllRoutines();
  const Ref<Component> self(&component);
  if (!component.created_) {
    if (!IsLive(*component.object_)) return;
    // Set before the hook, because OnCreated may lead back into Refresh, for example through
    // SetActive, and would otherwise run twice.
    component.created_ = true;
    world->Register(component);
    Guarded(component, [&] { component.OnCreated(); });
    // OnCreated may have destroyed the component, so the Ref is tested before any field is read.
    if (!self || component.dying_ || component.object_ == nullptr) return;
  }
  // Worked out after OnCreated, which may have switched things off: if it deactivates the object,
  // wanted is false while live_ is still false, and neither OnEnabled nor OnDisabled runs.
  const bool wanted = component.enabled_ && IsLive(*component.object_);
  if (wanted && !component.live_) {
    component.live_ = true;
    world->UpdateRunning(component);
    Guarded(component, [&] { component.OnEnabled(); });
  } else if (!wanted && component.live_) {
    Disable(component);
  }
}

void Lifecycle::Disable(Component& component) {
  // Cleared first, so a teardown started from inside OnDisabled does not run the hook again.
  component.live_ = false;
  if (World* world = component.world_) world->UpdateRunning(component);
  Guarded(component, [&] { component.OnDisabled(); });
}

// No hook runs here, so the lists are walked directly. The mark makes IsLive false and turns a
// second Teardown of anything in the subtree into a no-op.
void Lifecycle::MarkDying(SceneObject& root) {
  root.dying_ = true;
  for (const auto& component : root.components()) component->dying_ = true;
  for (const auto& child : root.children()) MarkDying(*child);
}

// Destructors of routine locals run here and may change the tree, so it is walked by Ref.
void Lifecycle::StopRoutines(SceneObject& root) {
  Snapshot<Ref<SceneObject>> objects;
  CollectPreOrder(root, objects.list());
  Snapshot<Ref<Component>> components;
  for (const Ref<SceneObject>& object : objects.list()) {
    if (!object) continue;
    ComponentsOf(*object, components.list());
    for (const Ref<Component>& component : components.list()) {
      if (component) component->StopAllRoutines();
    }
  }
}

void Lifecycle::Teardown(SceneObject& root) {
  if (root.dying_) return;
  MarkDying(root);
  StopRoutines(root);
  // Unlike Refresh, teardown goes ahead without a World: components already created still get
  // their hooks.
  std::optional<World::HookScope> scope;
  if (World* world = World::Current()) scope.emplace(*world);
  TearDownHooks(root);
  std::unique_ptr<SceneObject> owned = root.Detach();
  ReleaseHandles(root);
  Bury(std::move(owned));
}

void Lifecycle::TeardownAll(ObjectList& roots) {
  std::vector<Ref<SceneObject>> alive;
  alive.reserve(roots.size());
  for (const auto& root : roots.items()) {
    if (!root->dying_) alive.emplace_back(root.get());
  }
  // Each step finishes for every root before the next begins, so a hook on the first root already
  // sees the last one as dying.
  for (const Ref<SceneObject>& root : alive) MarkDying(*root);
  for (const Ref<SceneObject>& root : alive) StopRoutines(*root);
  std::optional<World::HookScope> scope;
  if (World* world = World::Current()) scope.emplace(*world);
  for (const Ref<SceneObject>& root : alive) {
    if (root) TearDownHooks(*root);
  }
  // Takes the whole list, including roots that hooks added meanwhile; those are not in alive and
  // get no teardown hooks.
  std::vector<std::unique_ptr<SceneObject>> owned = roots.TakeAll();
  for (auto& root : owned) {
    ReleaseHandles(*root);
    Bury(std::move(root));
  }
}

void Lifecycle::TearDownHooks(SceneObject& object) {
  {
    Snapshot<SceneObject*> children;
    for (const auto& child : object.children()) children.list().push_back(child.get());
    for (SceneObject* child : children.list()) TearDownHooks(*child);
  }
  Snapshot<Ref<Component>> snapshot;
  ComponentsOf(object, snapshot.list());
  const std::vector<Ref<Component>>& components = snapshot.list();
  // Every live component of the object is disabled before the first OnDestroyed, so that hook does
  // not meet a sibling that is still live.
  for (const Ref<Component>& component : components) {
    if (component && component->live_) Disable(*component);
  }
  for (const Ref<Component>& component : components) {
    if (component && component->created_) {
      Guarded(*component, [&] { component->OnDestroyed(); });
    }
  }
}

void Lifecycle::ReleaseHandles(SceneObject& object) {
  for (const auto& child : object.children()) ReleaseHandles(*child);
  for (const auto& component : object.components()) {
    if (World* world = component->world_) world->Unregister(*component);
    component->ReleaseHandle();
  }
  object.ReleaseHandle();
}

void Lifecycle::Teardown(Component& component) {
  if (component.dying_) return;
  SceneObject* object = component.object_;
  if (object == nullptr) return;
  auto& list = object->components_;
  const auto it = std::find_if(list.begin(), list.end(),
                               [&](const auto& owned) { return owned.get() == &component; });
  if (it == list.end()) return;
  // Off the object before its hooks run, so a hook that lists the object's components no longer
  // finds it. object_ stays set, so the hook can still reach the object.
  std::unique_ptr<Component> owned = std::move(*it);
  list.erase(it);
  Discard(std::move(owned));
}

void Lifecycle::Discard(std::unique_ptr<Component> component) {
  if (!component) return;
  std::optional<World::HookScope> scope;
  if (World* world = World::Current()) scope.emplace(*world);
  // Marked before the hooks, so a Teardown or Refresh of this component from inside them returns
  // at once.
  component->dying_ = true;
  component->StopAllRoutines();
  if (component->live_) Disable(*component);
  if (component->created_) Guarded(*component, [&] { component->OnDestroyed(); });
  if (component->world_ != nullptr) component->world_->Unregister(*component);
  component->ReleaseHandle();
  Bury(std::move(component));
}

void Lifecycle::Bury(std::unique_ptr<Object> object) {
  if (World* world = World::Current()) world->Bury(std::move(object));
}

}  // namespace engine
