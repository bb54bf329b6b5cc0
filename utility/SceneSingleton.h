#pragma once

#include <mutex>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "utility/SingletonLookup.h"

namespace util {

// Base of components of which one instance serves the whole process (T derives from
// SceneSingleton<T>). The instance is the first active T in the loaded scenes, or else a new
// one on an object "Singleton_<full type name>" kept across scene loads. Main thread only.
template <class T>
class SceneSingleton : public engine::Component {
 public:
  static T& Instance();

 protected:
  static inline engine::Ref<T> instance;
  // Recursive: a T made here may reach Instance() again from its creation hook.
  static inline std::recursive_mutex lockObj;
};

template <class T>
T& SceneSingleton<T>::Instance() {
  if (T* live = instance.get()) return *live;
  std::lock_guard lock(lockObj);
  if (T* live = instance.get()) return *live;
  T& found = SingletonLookup::template FindOrCreate<T>();
  instance = found;
  return found;
}

}  // namespace util
