/*
 * Picks a random start position and direction for one particle, drawing from the caller's random
 * source.
 */
#include "engine/particles/ParticleShape.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

ShapeSample Cone(float angleDegrees, float radius, RandomSource& random) {
  // Uniform over the cap of directions within the half-angle.
  const float cosMax = std::cos(angleDegrees * Mathf::Deg2Rad);
  // Equal steps of the cosine cover equal areas of the cap. At 60 degrees cosMax is 0.5, so
  // cosTheta runs between 0.5 and 1.
  const float cosTheta = 1.0f - random.value() * (1.0f - cosMax);
  // The clamp keeps a negative argument from the root, which would give NaN.
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = random.value() * 2.0f * Mathf::PI;
  const Vector2 disc = random.insideUnitCircle() * radius;
  return {{disc.x, 0.0f, disc.y}, {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)}};
}

ShapeSample Sphere(float radius, RandomSource& random) {
  const Vector3 direction = random.onUnitSphere();
  // Distance is even along the radius, not over the volume, so starts gather towards the centre.
  return {direction * (radius * random.value()), direction};
}

}  // namespace

ShapeSample SampleShape(ParticleShape shape, float angleDegrees, float radius,
                        RandomSource& random) {
  return shape == ParticleShape::Sphere ? Sphere(radius, random)
                                        : Cone(angleDegrees, radius, random);
}

}  // namespace engine
