/*
 * Checks a new size before storing it, so a refused size leaves the old box and its revision as
 * they were.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/PhysicsChecks.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
  size_ = physics::CheckedPositive(size, "BoxCollider size");
  MarkShapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.size = size_;
  return shape;
}

}  // namespace engine
