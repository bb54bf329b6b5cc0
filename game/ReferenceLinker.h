#pragma once

#include <concepts>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/PairStruct.h"

namespace game {

// Named references to child objects, so UI code finds them by key without searching the
// hierarchy. Look-ups cache their result, a miss included: a missing key is logged once. A
// cached object or component that is destroyed later reads as none.
class ReferenceLinker : public engine::Component {
 public:
  using ComponentCache = std::unordered_map<std::string, engine::Ref<engine::Component>>;
  using GameObjectCache = std::unordered_map<std::string, engine::Ref<engine::SceneObject>>;

  ReferenceLinker() = default;
  // Copies the settings; the caches start empty.
  ReferenceLinker(const ReferenceLinker& other);

  ComponentCache componentCache;    // filled by look-ups
  GameObjectCache gameObjectCache;  // filled by look-ups
  bool useCache = false;            // cache component look-ups
  std::vector<PairStruct> data;

  // The object of the first pair named `key`, or nullptr (logged on the first miss). Always
  // cached, whatever useCache says.
  engine::SceneObject* Get(const std::string& key);
  engine::SceneObject* operator[](const std::string& key) { return Get(key); }
  // The component T of Get(key), or nullptr (logged when the object has none). With useCache
  // the component is cached under the key alone, so a later look-up of another type under the
  // same key gets the cached component when it is also of that type, nullptr otherwise.
  template <std::derived_from<engine::Component> T>
  T* Get(const std::string& key);
  // True when `data` has a pair named `key`, whether or not its value is set.
  bool Has(const std::string& key) const;

 private:
  template <std::derived_from<engine::Component> T>
  engine::Component* Find(engine::SceneObject& object, const std::string& key);
  void LogMissingComponent(const std::string& key) const;
};

template <std::derived_from<engine::Component> T>
T* ReferenceLinker::Get(const std::string& key) {
  engine::SceneObject* object = Get(key);
  if (object == nullptr) return nullptr;
  if (!useCache) return static_cast<T*>(Find<T>(*object, key));
  auto found = componentCache.find(key);
  if (found == componentCache.end()) {
    found = componentCache.emplace(key, Find<T>(*object, key)).first;
  }
  return dynamic_cast<T*>(found->second.get());
}

template <std::derived_from<engine::Component> T>
engine::Component* ReferenceLinker::Find(engine::SceneObject& object, const std::string& key) {
  T* component = object.GetComponent<T>();
  if (component == nullptr) LogMissingComponent(key);
  return component;
}

}  // namespace game
