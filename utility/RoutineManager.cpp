/*
 * Caches one manager and starts eased progressions on it. Instance tests the shutdown mark first,
 * then the cached reference, and takes the lock only when it has to find or create a manager.
 * ProgressionTask goes through Instance and turns its null into an exception. OnDestroyed sets the
 * mark to the current World's serial, so a World with a different serial can get a manager again.
 */
#include "utility/RoutineManager.h"

#include <typeinfo>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "utility/EaseUtility.h"
#include "utility/SingletonLookup.h"

namespace util {

RoutineManager* RoutineManager::Instance() {
  if (applicationIsQuitting == engine::World::Get().serial()) {
    engine::Log::Warning("[Singleton] Instance " +
                         SingletonLookup::FullName(typeid(RoutineManager)) +
                         " have destroyed (Maybe application quit)");
    return nullptr;
  }
  if (RoutineManager* live = instance.get()) return live;
  std::lock_guard lock(lockObj);
  // Looked up again because another caller may have filled the cache while this one waited for the
  // lock.
  if (RoutineManager* live = instance.get()) return live;
  instance = SingletonLookup::FindOrCreate<RoutineManager>();
  return instance.get();
}

engine::RoutineHandle RoutineManager::ProgressionTask(float duration,
                                                      std::function<void(float)> progressAction,
                                                      EaseStyle easeType) {
  RoutineManager* manager = Instance();
  if (manager == nullptr)
    throw engine::InvalidOperationError(
        "A progression task cannot start: the routine manager has been destroyed");
  return manager->StartRoutine(
      EaseUtility::To(0.0f, 1.0f, duration, easeType, std::move(progressAction), nullptr));
}

void RoutineManager::OnDestroyed() {
  // With no current World there is no serial to record, and the mark keeps its value.
  if (engine::World* world = engine::World::Current()) applicationIsQuitting = world->serial();
}

}  // namespace util
