#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/AsyncLoad.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class World;

// The scenes of one World. Scenes are built from named sources (C++ builders or loaded
// content). Loaded scenes keep their load order, which is also the order of every search.
// A fresh World starts with one empty loaded scene, "Untitled", as the active scene.
class SceneManager {
 public:
  using SceneSource = std::function<void(Scene&)>;

  static constexpr const char* kKeptSceneName = "KeptAcrossLoads";

  explicit SceneManager(World& world);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // ArgumentError when the name is taken.
  void RegisterSource(std::string name, SceneSource build);
  bool HasSource(std::string_view name) const;

  // Unloads every loaded scene except the kept one, then builds and activates this one as the
  // active scene, all at once. ArgumentError for an unknown source; the source's error when it
  // cannot build the scene whole, and then nothing changes: what it made is dropped and the
  // loaded scenes stay.
  Scene& LoadScene(std::string_view name);
  // Builds the scene next to the loaded ones during the scene phase of a later frame, then
  // activates it once allowed. ArgumentError for an unknown source. A build that fails ends
  // the operation as failed, with nothing of the scene left.
  std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
  // Builds the scene from its source and hands it over without loading it: objects are made
  // and their fields set, but no hook runs, now or later. The source's error when the scene
  // cannot be built whole (what it made is dropped). For checks and tools.
  std::unique_ptr<Scene> BuildUnloaded(std::string_view name);
  // Tears the scene down at the next scene phase. ArgumentError when no loaded scene has this
  // name, or for the kept scene.
  std::shared_ptr<AsyncLoad> UnloadSceneAsync(std::string_view name);

  // A new empty loaded scene, appended to the load order.
  Scene& CreateScene(std::string name);

  // InvalidOperationError once the World is closing.
  Scene& activeScene() const;
  // ArgumentError for a scene that is not loaded.
  void SetActiveScene(Scene& scene);
  std::size_t sceneCount() const { return loaded_.size(); }
  Scene& GetSceneAt(std::size_t index) const;
  // A loaded scene by name, or nullptr.
  Scene* GetSceneByName(std::string_view name) const;
  // The scene being built by a source right now, or nullptr.
  Scene* buildingScene() const { return building_; }

  // Moves a root object (and its subtree) to the scene of objects that survive loads. The
  // kept scene counts as loaded. A child object is refused with a warning.
  void KeepAcrossLoads(SceneObject& object);
  // Moves a root object to another loaded scene.
  void MoveToScene(SceneObject& object, Scene& scene);

  // Components of type T in the loaded scenes: scene load order, then depth-first content
  // order. Objects inactive in the hierarchy count only with includeInactive.
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const;
  template <class T>
  std::size_t CountComponents(bool includeInactive = false) const;

  // The frame's scene phase: builds, activates and unloads what was asked for, in order.
  void Update();
  // Tears every scene down (the World's end).
  void UnloadAll();

 private:
  template <class T, class Fn>
  void Visit(bool includeInactive, Fn&& visit) const;

  const SceneSource& Source(std::string_view name) const;
  void Activate(std::unique_ptr<Scene> scene);
  void Unload(Scene& scene);
  Scene* NextActive();
  // True when the operation is finished.
  bool Advance(AsyncLoad& operation, std::unique_ptr<Scene>& built);

  World& world_;
  std::map<std::string, SceneSource, std::less<>> sources_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  Scene* active_ = nullptr;
  Scene* kept_ = nullptr;
  Scene* building_ = nullptr;
  struct Pending {
    std::shared_ptr<AsyncLoad> operation;
    std::unique_ptr<Scene> built;
  };
  std::deque<Pending> pending_;
  bool closing_ = false;
};

template <class T, class Fn>
void SceneManager::Visit(bool includeInactive, Fn&& visit) const {
  for (const auto& scene : loaded_) {
    for (const auto& root : scene->roots()) {
      if (!root->template VisitDepthFirst<T>(includeInactive, visit)) return;
    }
  }
}

template <class T>
std::vector<T*> SceneManager::FindComponents(bool includeInactive) const {
  std::vector<T*> found;
  Visit<T>(includeInactive, [&](T& match) {
    found.push_back(&match);
    return true;
  });
  return found;
}

template <class T>
T* SceneManager::FindComponent(bool includeInactive) const {
  T* found = nullptr;
  Visit<T>(includeInactive, [&](T& match) {
    found = &match;
    return false;
  });
  return found;
}

template <class T>
std::size_t SceneManager::CountComponents(bool includeInactive) const {
  std::size_t count = 0;
  Visit<T>(includeInactive, [&](T&) {
    ++count;
    return true;
  });
  return count;
}

}  // namespace engine
