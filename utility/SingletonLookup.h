#pragma once

#include <cstddef>
#include <string>
#include <typeinfo>

#include "engine/core/World.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace util {

// The look-up shared by the scene singletons: the first active T in the loaded scenes, or a
// new one on an object "Singleton_<full type name>" kept across scene loads, with the three
// messages.
class SingletonLookup {
 public:
  template <class T>
  static T& FindOrCreate();

  // The type's registered full name, or its C++ name when it is not registered.
  static std::string FullName(const std::type_info& type);
  // "<object name> (<full type name>)", the way the log shows an instance.
  static std::string Describe(const engine::Component& instance);

 private:
  // "[Singleton] <instance> was created".
  static void LogFound(const engine::Component& instance);
  // "[Singleton] <type> already has <count> in the scene".
  static void LogSeveral(const std::string& typeName, std::size_t count);
  static engine::SceneObject& CreateHolder(const std::string& typeName);
  static void LogCreated(const std::string& typeName, const engine::Component& instance);
};

template <class T>
T& SingletonLookup::FindOrCreate() {
  engine::SceneManager& scenes = engine::World::Get().scenes();
  T* found = scenes.FindComponent<T>();
  const std::size_t count = scenes.CountComponents<T>();
  if (count == 1) {
    LogFound(*found);
    return *found;
  }
  const std::string typeName = FullName(typeid(T));
  if (count > 1) {
    LogSeveral(typeName, count);
    return *found;
  }
  T& created = CreateHolder(typeName).template AddComponent<T>();
  LogCreated(typeName, created);
  return created;
}

}  // namespace util
