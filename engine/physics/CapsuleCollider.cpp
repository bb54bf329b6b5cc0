/*
 * Holds a capsule's settings and describes them as a ColliderShape, with each setter checking its
 * value before anything changes.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/physics/PhysicsChecks.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = physics::CheckedPositive(radius, "CapsuleCollider radius");
  MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = physics::CheckedNotNegative(height, "CapsuleCollider height");
  MarkShapeChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
  if (direction != Axis::X && direction != Axis::Y && direction != Axis::Z) {
    throw ArgumentOutOfRangeError("CapsuleCollider direction must be X, Y or Z");
  }
  direction_ = direction;
  MarkShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.radius = radius_;
  // The height is raised here and not in the setters, so they can be called in either order:
  // radius 1.5 with height 2 gives 3, and radius 0.5 brings back 2.
  shape.height = std::max(height_, 2.0f * radius_);
  shape.direction = direction_;
  return shape;
}

}  // namespace engine
