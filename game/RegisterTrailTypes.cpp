/*
 * Describes the trail particles and the pool that uses them to the type registry. The enum and the
 * TrailSet struct go in ahead of TrailParticlePool. The pool itself exposes just its trailSets, so
 * per-trail settings are reached through the TrailSet entries.
 */
#include "game/RegisterTrailTypes.h"

#include "engine/scene/Component.h"
#include "game/TrailParticle.h"
#include "game/TrailParticlePool.h"
#include "game/TrailSet.h"
#include "game/TrailType.h"
#include "utility/TransformCacheBase.h"

namespace game {

void RegisterTrailTypes(engine::TypeRegistry& registry) {
  registry.Enum<TrailType>("VandrelGames.TrailType")
      .Entry("Coin", TrailType::Coin)
      .Entry("Key", TrailType::Key);
  // The base is the utility layer's TransformCacheBase, not Component directly.
  registry.Class<TrailParticle>("VandrelGames.TrailParticle")
      .Base<util::TransformCacheBase>()
      .Field("explodeForceRandomRange", &TrailParticle::explodeForceRandomRange)
      .Field("acc_ad", &TrailParticle::acc_ad)
      .Field("acc", &TrailParticle::acc)
      .Field("currentAcc", &TrailParticle::currentAcc)
      .Field("is2D", &TrailParticle::is2D)
      .Field("destroyRange", &TrailParticle::destroyRange)
      .Field("smoothFactor", &TrailParticle::smoothFactor);
  // Registered as a struct, a plain value without a component base, so it cannot sit on an object
  // by itself.
  registry.Struct<TrailSet>("VandrelGames.TrailSet")
      .Field("trailPool", &TrailSet::trailPool)
      .Field("hitPar", &TrailSet::hitPar)
      .Field("spawnOneShotParticle", &TrailSet::spawnOneShotParticle)
      .Field("ConstantHitParticlePosition", &TrailSet::ConstantHitParticlePosition);
  registry.Class<TrailParticlePool>("VandrelGames.TrailParticlePool")
      .Base<engine::Component>()
      .Field("trailSets", &TrailParticlePool::trailSets);
}

}  // namespace game
