#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "utility/ObjectPool.h"

namespace game {

class TrailParticle;

// One kind of flying particle: the pool it comes from and the effects played at its spawn
// and its arrival.
struct TrailSet {
  // Takes a particle from the pool, places it at `spawn` under `parent` (nullptr: a scene
  // root), shows `sprite` on its image when one is given, and flies it to `targetPos`.
  // ArgumentError, with no particle taken, for a spawn position that is not finite.
  TrailParticle& SpawnTrail(engine::Vector3 spawn, engine::Vector3 targetPos,
                            const engine::Sprite* sprite, engine::Transform* parent,
                            bool screenScaledSpeed);
  TrailParticle& SpawnTrail(engine::Vector3 spawn, engine::Vector3 targetPos,
                            engine::Transform* parent, bool screenScaledSpeed);
  // Flies to a moving transform.
  TrailParticle& SpawnTrail(engine::Vector3 spawn, engine::Transform& target,
                            engine::Transform* parent);
  // Plays hitPar at the target (or where it stands, with ConstantHitParticlePosition) and
  // returns the particle to the pool.
  void TraceEnd(engine::SceneObject& particle, engine::Vector3 targetPos) const;

  engine::Ref<util::ObjectPool> trailPool;
  engine::Ref<engine::ParticleEffect> hitPar;
  engine::Ref<engine::ParticleEffect> spawnOneShotParticle;
  bool ConstantHitParticlePosition = false;
};

}  // namespace game
