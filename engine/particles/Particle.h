#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// One live particle. Positions are in the effect's simulation space (world, or the emitter's
// local space).
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
};

}  // namespace engine
