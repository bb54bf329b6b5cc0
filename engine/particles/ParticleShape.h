#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class RandomSource;

// Where particles start, in the emitter's local space.
enum class ParticleShape {
  // From a disc of the shape's radius across local up, heading up within the cone's angle.
  Cone,
  // From inside a ball of the shape's radius, heading outwards in every direction.
  Sphere,
};

struct ShapeSample {
  Vector3 position;
  Vector3 direction;  // unit length
};

// A random start for one particle. `angleDegrees` is the cone's half-angle (0 to 90).
ShapeSample SampleShape(ParticleShape shape, float angleDegrees, float radius,
                        RandomSource& random);

}  // namespace engine
