#pragma once

#include "engine/registry/TypeRegistry.h"

namespace game {

// TrailType, TrailParticle, TrailSet and TrailParticlePool.
void RegisterTrailTypes(engine::TypeRegistry& registry);

}  // namespace game
