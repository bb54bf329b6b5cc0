#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Axis.h"

namespace engine {

// What a collider describes, in its object's local units (before the object's scale).
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vector3 size = Vector3::one();  // box
  float radius = 0.5f;            // sphere, capsule
  float height = 2.0f;            // capsule, end to end, caps included
  Axis direction = Axis::Y;       // capsule
};

}  // namespace engine
