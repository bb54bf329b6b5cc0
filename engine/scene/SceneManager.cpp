/*
 * Builds, activates and unloads the scenes of a World and keeps track of which one is active,
 * which holds kept objects and which is being built. Immediate and queued loads share one path:
 * BuildUnloaded fills a scene that is not loaded, then Activate marks it loaded and runs its
 * hooks. Queued operations wait in pending_ until Update takes them from the front, one after
 * another. Unload runs the teardown hooks while the scene is still listed, then removes it and
 * repairs the pointers to it.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

namespace {

std::string Quoted(std::string_view name) {
  return "'" + std::string(name) + "'";
}

}  // namespace

SceneManager::SceneManager(World& world) : world_(world) {
  active_ = &CreateScene("Untitled");
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterSource(std::string name, SceneSource build) {
  if (!build) throw ArgumentError("the scene source " + Quoted(name) + " has no builder");
  if (sources_.contains(name)) {
    throw ArgumentError("a scene source named " + Quoted(name) + " is already registered");
  }
  sources_.emplace(std::move(name), std::move(build));
}

bool SceneManager::HasSource(std::string_view name) const {
  return sources_.contains(name);
}

const SceneManager::SceneSource& SceneManager::Source(std::string_view name) const {
  const auto it = sources_.find(name);
  if (it == sources_.end()) throw ArgumentError("no scene source named " + Quoted(name));
  return it->second;
}

std::unique_ptr<Scene> SceneManager::BuildUnloaded(std::string_view name) {
  const SceneSource& source = Source(name);
  auto scene = std::make_unique<Scene>(std::string(name));
  // While building_ is set, SceneObject::Create puts new roots in this scene instead of the active
  // one. The previous value is restored on success and on error, so a source that builds another
  // scene gets its own back afterwards.
  Scene* outer = building_;
  building_ = scene.get();
  try {
    source(*scene);
  } catch (...) {
    building_ = outer;
    throw;
  }
  building_ = outer;
  return scene;
}

Scene& SceneManager::LoadScene(std::string_view name) {
  // Built before anything is unloaded: if the source throws, the active scene and the loaded list
  // have not been touched.
  std::unique_ptr<Scene> scene = BuildUnloaded(name);
  // Collected first, because Unload erases from loaded_ and would break a loop running over it.
  std::vector<Scene*> others;
  for (const auto& loaded : loaded_) {
    if (loaded.get() != kept_) others.push_back(loaded.get());
  }
  // The new scene is active while the old ones go, so objects their teardown makes land in it.
  Scene& activated = *scene;
  active_ = &activated;
  for (Scene* other : others) Unload(*other);
  Activate(std::move(scene));
  return activated;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  // Called only for its check, so an unknown name throws here to the caller and not in a later
  // Update.
  Source(name);
  auto operation = std::make_shared<AsyncLoad>(std::string(name));
  pending_.push_back(Pending{operation, nullptr});
  return operation;
}

std::shared_ptr<AsyncLoad> SceneManager::UnloadSceneAsync(std::string_view name) {
  Scene* scene = GetSceneByName(name);
  if (scene == nullptr) throw ArgumentError("no loaded scene named " + Quoted(name));
  if (scene == kept_) throw ArgumentError("the scene of kept objects cannot be unloaded");
  auto operation = std::make_shared<AsyncLoad>(std::string(name), true);
  pending_.push_back(Pending{operation, nullptr});
  return operation;
}

Scene& SceneManager::CreateScene(std::string name) {
  auto scene = std::make_unique<Scene>(std::move(name));
  // An empty scene has no components waiting for hooks, so it is marked loaded without going
  // through Activate.
  scene->loaded_ = true;
  loaded_.push_back(std::move(scene));
  return *loaded_.back();
}

Scene& SceneManager::activeScene() const {
  if (active_ == nullptr) throw InvalidOperationError("the World is closing; no scene is active");
  return *active_;
}

void SceneManager::SetActiveScene(Scene& scene) {
  const bool isLoaded = std::any_of(loaded_.begin(), loaded_.end(),
                                    [&](const auto& loaded) { return loaded.get() == &scene; });
  if (!isLoaded) throw ArgumentError("the scene " + Quoted(scene.name()) + " is not loaded");
  active_ = &scene;
}

Scene& SceneManager::GetSceneAt(std::size_t index) const {
  if (index >= loaded_.size()) {
    throw ArgumentOutOfRangeError("scene index " + std::to_string(index) + " is out of range");
  }
  return *loaded_[index];
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (const auto& scene : loaded_) {
    if (scene->name() == name) return scene.get();
  }
  return nullptr;
}

void SceneManager::KeepAcrossLoads(SceneObject& object) {
  if (object.parentObject() != nullptr) {
    Log::Warning("KeepAcrossLoads only keeps root objects", object.name());
    return;
  }
  if (kept_ == nullptr) kept_ = &CreateScene(kKeptSceneName);
  if (object.scene() != kept_) MoveToScene(object, *kept_);
}

void SceneManager::MoveToScene(SceneObject& object, Scene& scene) {
  if (object.parentObject() != nullptr || object.scene() == nullptr) {
    throw ArgumentError("only root objects of a scene can move to another scene");
  }
  if (object.scene() == &scene || object.dying()) return;
  std::unique_ptr<SceneObject> owned = object.Detach();
  scene.AdoptRoot(std::move(owned));
  // Between two loaded scenes the components are already in the wanted state and no hook runs.
  // Coming from a scene that is not loaded, an active object's components are created and enabled
  // here.
  Lifecycle::Refresh(object);
}

void SceneManager::Update() {
  World::HookScope scope(world_);
  while (!pending_.empty()) {
    Pending& next = pending_.front();
    // A share of its own keeps the operation alive through Advance, whatever its hooks do to the
    // queue. Hooks may queue further loads: push_back on a deque leaves the reference to the front
    // element valid.
    const std::shared_ptr<AsyncLoad> operation = next.operation;
    // An unfinished operation holds up all those behind it, which keeps them in the order they
    // were asked for.
    if (!Advance(*operation, next.built)) return;
    pending_.pop_front();
  }
}

bool SceneManager::Advance(AsyncLoad& operation, std::unique_ptr<Scene>& built) {
  if (operation.unload_) {
    // Looked up again by name, since the scene may have gone after the request; the operation then
    // simply counts as done.
    Scene* scene = GetSceneByName(operation.sceneName_);
    if (scene != nullptr && scene != kept_) Unload(*scene);
    operation.progress_ = 1.0f;
    operation.done_ = true;
    return true;
  }
  if (!operation.built_) {
    try {
      built = BuildUnloaded(operation.sceneName_);
    } catch (const std::exception& error) {
      operation.error_ = FullText(error);
      Log::Error("The scene " + Quoted(operation.sceneName_) +
                 " failed to load: " + operation.error_);
      operation.failed_ = true;
      operation.done_ = true;
      return true;
    }
    operation.built_ = true;
    operation.progress_ = 0.9f;
    operation.builtFrame_ = world_.clock().frameCount();
  }
  // Activation waits for a later frame than the build: a scene built in frame 10 activates in
  // frame 11 at the earliest, and stays at progress 0.9 for as long as activation is not allowed.
  if (!operation.allowSceneActivation_ || operation.builtFrame_ == world_.clock().frameCount()) {
    return false;
  }
  Activate(std::move(built));
  operation.progress_ = 1.0f;
  operation.done_ = true;
  return true;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
  World::HookScope scope(world_);
  Scene& activated = *scene;
  // Loaded and listed before the first Refresh: IsLive needs the flag, and hooks that search the
  // loaded scenes find this one.
  activated.loaded_ = true;
  loaded_.push_back(std::move(scene));
  std::vector<Ref<SceneObject>> roots;
  for (const auto& root : activated.roots()) roots.emplace_back(root.get());
  for (const Ref<SceneObject>& root : roots) {
    if (root) Lifecycle::Refresh(*root);
  }
}

void SceneManager::Unload(Scene& scene) {
  {
    World::HookScope scope(world_);
    // Cleared before the hooks, so objects they add to this scene are not live and get no hooks of
    // their own.
    scene.loaded_ = false;
    Lifecycle::TeardownAll(scene.roots_);
  }
  // Searched only now, because the hooks may have changed loaded_.
  const auto it = std::find_if(loaded_.begin(), loaded_.end(),
                               [&](const auto& loaded) { return loaded.get() == &scene; });
  if (it == loaded_.end()) return;
  std::unique_ptr<Scene> gone = std::move(*it);
  loaded_.erase(it);
  if (kept_ == &scene) kept_ = nullptr;
  // gone is freed on return, after kept_ and active_ have stopped pointing at it.
  if (active_ == &scene) active_ = closing_ ? nullptr : NextActive();
}

// The first scene in load order that is not the kept one. With only the kept scene left, a new
// empty scene is made, so there is an active scene again.
Scene* SceneManager::NextActive() {
  for (const auto& scene : loaded_) {
    if (scene.get() != kept_) return scene.get();
  }
  return &CreateScene("Untitled");
}

void SceneManager::UnloadAll() {
  // Makes Unload leave active_ null instead of calling NextActive, which would make a new scene
  // whenever none but the kept one was left, and the loop below would not end.
  closing_ = true;
  pending_.clear();
  while (!loaded_.empty()) {
    // Each scene is active during its own teardown, so hooks that create objects still get a scene
    // from activeScene.
    active_ = loaded_.front().get();
    Unload(*active_);
  }
  kept_ = nullptr;
}

}  // namespace engine
