#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace util {

// Conversions and random picks of 2D vectors. Angles are in degrees, counter-clockwise.
class Vector2Extension {
 public:
  // Which two coordinates of a 3D vector make the 2D one.
  enum class CovertMethod : int32_t { xy = 0, xz = 1, yz = 2 };

  static engine::Vector2 Rotate(engine::Vector2 v, float degrees);
  // A point in the square [-1, 1] x [-1, 1], from the shared random source.
  static engine::Vector2 RandomInSqaure();
  // A point on the unit circle, from the shared random source.
  static engine::Vector2 RandomOnCircle();
  // (0, 0) for an unknown method.
  static engine::Vector2 FromVector3(engine::Vector3 v, CovertMethod method);
  // The direction's angle in [0, 360); 0 for a zero vector.
  static float ToAngle(engine::Vector2 vector);
  static engine::Vector2 FromAngle(float angle);
};

}  // namespace util
