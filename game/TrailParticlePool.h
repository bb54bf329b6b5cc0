#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "game/TrailParticle.h"
#include "game/TrailSet.h"
#include "game/TrailType.h"
#include "utility/SceneSingleton.h"

namespace game {

// The process-wide source of flying particles: one TrailSet per TrailType.
class TrailParticlePool : public util::SceneSingleton<TrailParticlePool> {
 public:
  // A fixed target, with screen-scaled speed; the sprite is optional.
  TrailParticle& SpawnTrail(TrailType type, engine::Vector3 spawn, engine::Vector3 targetPos,
                            const engine::Sprite* sprite, engine::Transform* parent);
  // A fixed target, without screen scaling.
  TrailParticle& SpawnTrail(TrailType type, engine::Vector3 spawn, engine::Vector3 targetPos,
                            engine::Transform* parent);
  TrailParticle& SpawnTrail(TrailType type, engine::Vector3 spawn, engine::Vector3 targetPos);
  // A moving target, followed every frame.
  TrailParticle& SpawnTrail(TrailType type, engine::Vector3 spawn, engine::Transform& target);

  // The set of a type; ArgumentOutOfRangeError when trailSets has no entry for it.
  TrailSet& SetOf(TrailType type);

  std::vector<TrailSet> trailSets;
};

}  // namespace game
