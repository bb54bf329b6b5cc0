/*
 * Checks and stores a sphere's radius and describes it as a ColliderShape.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/PhysicsChecks.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  radius_ = physics::CheckedPositive(radius, "SphereCollider radius");
  // Reached with an accepted radius, as the check throws otherwise.
  MarkShapeChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.radius = radius_;
  return shape;
}

}  // namespace engine
