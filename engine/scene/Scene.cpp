/*
 * Holds a scene's root objects and gives each new one its place. AddRoot checks that the object
 * has no place yet, links it through AdoptRoot and only then refreshes it.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Errors.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::GetRootObjects() const {
  std::vector<SceneObject*> roots;
  roots.reserve(roots_.size());
  for (const auto& root : roots_.items()) roots.push_back(root.get());
  return roots;
}

SceneObject& Scene::CreateRoot(std::string name) {
  return AddRoot(SceneObject::CreateDetached(std::move(name)));
}

SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> object) {
  if (!object) throw ArgumentError("AddRoot needs an object");
  if (object->parentObject() != nullptr || object->scene() != nullptr) {
    throw ArgumentError("'" + object->name() + "' already has a place; use SetParent");
  }
  SceneObject& added = AdoptRoot(std::move(object));
  // Hooks run only if the scene is loaded; while it is being built IsLive is false, and the
  // components wait for SceneManager's Activate.
  Lifecycle::Refresh(added);
  return added;
}

SceneObject& Scene::AdoptRoot(std::unique_ptr<SceneObject> object) {
  object->SetSceneRecursive(this);
  return roots_.Add(std::move(object));
}

}  // namespace engine
