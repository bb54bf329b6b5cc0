#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ObjectList.h"

namespace engine {

class SceneObject;
class SceneManager;

// A named set of root objects. A scene is loaded once it has been activated: only then do its
// objects' components get their hooks, and only then is it searched.
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }

  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_.items(); }
  std::vector<SceneObject*> GetRootObjects() const;
  std::size_t rootCount() const { return roots_.size(); }

  SceneObject& CreateRoot(std::string name);
  // Takes a detached object (with its subtree) as the last root.
  SceneObject& AddRoot(std::unique_ptr<SceneObject> object);

 private:
  friend class SceneManager;
  friend class SceneObject;
  friend class Transform;

  // Takes the object as the last root without running any hooks.
  SceneObject& AdoptRoot(std::unique_ptr<SceneObject> object);

  std::string name_;
  bool loaded_ = false;
  ObjectList roots_;
};

}  // namespace engine
