/*
 * Looks the time limit up afresh on each call, falling back to the default if the World or a
 * fitting asset is absent.
 */
#include "ads/AdResultTimeout.h"

#include "engine/ads/AdSettings.h"
#include "engine/core/World.h"

namespace ad {

float AdResultTimeout() {
  if (engine::World* world = engine::World::Current()) {
    const auto* settings = dynamic_cast<const engine::AdSettings*>(
        world->assets().Find(engine::AdSettings::kResourceName));
    if (settings != nullptr) return settings->resultTimeout();
  }
  return kDefaultAdResultTimeout;
}

}  // namespace ad
