/*
 * Forwards each handle call by id to the ValueObservers system of the current World; with no
 * World, no such system or id 0, ending does nothing and active reports false.
 */
#include "engine/reactive/Subscription.h"

#include "engine/core/World.h"
#include "engine/reactive/ValueObservers.h"

namespace engine {

void Subscription::Unsubscribe() const {
  World* world = World::Current();
  if (world == nullptr || id_ == 0) return;
  if (auto* observers = world->FindSystem<ValueObservers>()) observers->Unsubscribe(id_);
}

bool Subscription::active() const {
  World* world = World::Current();
  if (world == nullptr || id_ == 0) return false;
  const auto* observers = world->FindSystem<ValueObservers>();
  return observers != nullptr && observers->IsActive(id_);
}

}  // namespace engine
