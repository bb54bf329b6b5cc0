/*
 * Runs a particle's round trip from the pool to its target and back. A spawn validates its
 * position and pool, takes and places a particle, starts the flight, and only then plays the spawn
 * effect, so a flight that cannot start shows none. The arrival callback made by EndOf leads to
 * TraceEnd, which plays the hit effect and returns the particle.
 */
#include "game/TrailSet.h"

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/Image.h"
#include "game/TrailParticle.h"

namespace game {

namespace {

// Captures the set by value: TrailParticlePool spawns from a local copy that is gone before the
// flight lands, so a reference would dangle.
TrailParticle::TraceEndCallback EndOf(const TrailSet& set) {
  static_assert(sizeof(TrailSet) <= 64, "the set's copy must fit the arrival callback");
  return [set](engine::SceneObject& particle, engine::Vector3 targetPos) {
    set.TraceEnd(particle, targetPos);
  };
}

// Before a particle is taken: a spawn that is not finite would put it and the spawn effect
// nowhere on screen.
void RequireFiniteSpawn(engine::Vector3 spawn) {
  if (!std::isfinite(spawn.x) || !std::isfinite(spawn.y) || !std::isfinite(spawn.z))
    throw engine::ArgumentError("A trail particle needs a finite spawn position");
}

util::ObjectPool& RequirePool(const TrailSet& set) {
  util::ObjectPool* pool = set.trailPool.get();
  if (pool == nullptr) throw engine::InvalidOperationError("A trail set needs a trailPool");
  return *pool;
}

// The position is set after the parent, so the particle stands at spawn whatever the reparenting
// did to it. The scale is reset because a reused particle may still carry an earlier one.
TrailParticle& Take(util::ObjectPool& pool, engine::Vector3 spawn, engine::Transform* parent) {
  TrailParticle& particle = pool.ReUse<TrailParticle>(spawn, engine::Quaternion::identity());
  engine::Transform& own = particle.transform();
  own.SetParent(parent, false);
  own.SetPosition(spawn);
  own.SetLocalScale({1.0f, 1.0f, 1.0f});
  particle.sceneObject().SetActive(true);
  return particle;
}

// Starts the flight; a particle whose flight cannot start goes back to the pool.
template <class Start>
void Fly(util::ObjectPool& pool, TrailParticle& particle, Start start) {
  try {
    start();
  } catch (...) {
    // No flight means no arrival callback, so without this the particle would stay active and
    // never return to the pool.
    pool.Recovery(particle.sceneObject());
    throw;
  }
}

// Without a sprite or an image, the particle keeps the picture it has.
void ShowSprite(TrailParticle& particle, const engine::Sprite* sprite) {
  if (sprite == nullptr) return;
  engine::Image* image = particle.GetComponentInChildren<engine::Image>(true);
  if (image == nullptr) return;
  // The cast is needed because the Ref holds a non-const Sprite, while callers pass a const one.
  image->SetSprite(engine::Ref<engine::Sprite>(const_cast<engine::Sprite*>(sprite)));
}

// The effect is a single shared object that is moved, not copied, so a second call moves it away
// from the first position.
void PlayAt(const engine::Ref<engine::ParticleEffect>& effect, engine::Vector3 position) {
  engine::ParticleEffect* live = effect.get();
  if (live == nullptr) return;
  live->transform().SetPosition(position);
  live->Play();
}

// Already back in the pool: inactive under its root.
bool IsFree(const util::ObjectPool& pool, const engine::SceneObject& particle) {
  const engine::SceneObject* root = pool.poolRoot.get();
  return root != nullptr && !particle.activeSelf() &&
         particle.transform().parent() == &root->transform();
}

}  // namespace

TrailParticle& TrailSet::SpawnTrail(engine::Vector3 spawn, engine::Vector3 targetPos,
                                    const engine::Sprite* sprite, engine::Transform* parent,
                                    bool screenScaledSpeed) {
  RequireFiniteSpawn(spawn);
  util::ObjectPool& pool = RequirePool(*this);
  TrailParticle& particle = Take(pool, spawn, parent);
  Fly(pool, particle, [&] { particle.StartTrace(targetPos, EndOf(*this), screenScaledSpeed); });
  ShowSprite(particle, sprite);
  PlayAt(spawnOneShotParticle, spawn);
  return particle;
}

TrailParticle& TrailSet::SpawnTrail(engine::Vector3 spawn, engine::Vector3 targetPos,
                                    engine::Transform* parent, bool screenScaledSpeed) {
  return SpawnTrail(spawn, targetPos, nullptr, parent, screenScaledSpeed);
}

TrailParticle& TrailSet::SpawnTrail(engine::Vector3 spawn, engine::Transform& target,
                                    engine::Transform* parent) {
  // Held as a Ref because taking and activating the particle may run hooks that destroy the
  // target. It is tested inside Fly, so that the throw also returns the particle to the pool.
  const engine::Ref<engine::Transform> goal = target;
  RequireFiniteSpawn(spawn);
  util::ObjectPool& pool = RequirePool(*this);
  TrailParticle& particle = Take(pool, spawn, parent);
  Fly(pool, particle, [&] {
    if (!goal) throw engine::ArgumentError("A trail flight's target is gone");
    particle.StartTrace(*goal, EndOf(*this));
  });
  PlayAt(spawnOneShotParticle, spawn);
  return particle;
}

// The hit effect comes first and does not depend on the pool, so it plays even when the pool is
// gone and the particle has to be destroyed.
void TrailSet::TraceEnd(engine::SceneObject& particle, engine::Vector3 targetPos) const {
  if (!ConstantHitParticlePosition) {
    PlayAt(hitPar, targetPos);
  } else if (engine::ParticleEffect* effect = hitPar.get()) {
    effect->Play();
  }
  util::ObjectPool* pool = trailPool.get();
  if (pool == nullptr) {
    engine::Log::Warning("A trail particle's pool is gone; the particle is destroyed", &particle);
    engine::Destroy(particle);
    return;
  }
  // Something else may have returned the particle already; the test keeps it from being handed in
  // twice.
  if (!IsFree(*pool, particle)) pool->Recovery(particle);
}

}  // namespace game
