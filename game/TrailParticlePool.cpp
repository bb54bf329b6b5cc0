/*
 * Finds the TrailSet for a type and forwards to the matching SpawnTrail of the set, filling in the
 * scaling, sprite or parent that an overload does not take. Each spawn works on a local copy of
 * the set, and the arrival callback carries a further copy, so later edits to trailSets do not
 * reach a flight under way.
 */
#include "game/TrailParticlePool.h"

#include <cstddef>
#include <string>

#include "engine/core/Errors.h"

namespace game {

TrailParticle& TrailParticlePool::SpawnTrail(TrailType type, engine::Vector3 spawn,
                                             engine::Vector3 targetPos,
                                             const engine::Sprite* sprite,
                                             engine::Transform* parent) {
  // A copy: the spawn's hooks may change trailSets.
  TrailSet set = SetOf(type);
  return set.SpawnTrail(spawn, targetPos, sprite, parent, true);
}

TrailParticle& TrailParticlePool::SpawnTrail(TrailType type, engine::Vector3 spawn,
                                             engine::Vector3 targetPos, engine::Transform* parent) {
  TrailSet set = SetOf(type);
  return set.SpawnTrail(spawn, targetPos, parent, false);
}

TrailParticle& TrailParticlePool::SpawnTrail(TrailType type, engine::Vector3 spawn,
                                             engine::Vector3 targetPos) {
  TrailSet set = SetOf(type);
  return set.SpawnTrail(spawn, targetPos, nullptr, false);
}

TrailParticle& TrailParticlePool::SpawnTrail(TrailType type, engine::Vector3 spawn,
                                             engine::Transform& target) {
  TrailSet set = SetOf(type);
  return set.SpawnTrail(spawn, target, nullptr);
}

// A negative type turns into a huge index, so the single comparison refuses it too. The reference
// points into trailSets and is invalid once the vector reallocates.
TrailSet& TrailParticlePool::SetOf(TrailType type) {
  const auto index = static_cast<std::size_t>(type);
  if (index >= trailSets.size())
    throw engine::ArgumentOutOfRangeError("TrailParticlePool has no trail set for type " +
                                          std::to_string(static_cast<int>(type)));
  return trailSets[index];
}

}  // namespace game
