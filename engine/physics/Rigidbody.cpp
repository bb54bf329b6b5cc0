/*
 * Holds a body's settings and the requests made between fixed steps. Setters check and store their
 * values without calling the simulation; PhysicsScene, a friend, has access to the fields. Forces
 * add up, while a move target replaces the one before it. Enabling joins the current World's
 * physics; disabling or destruction leaves it.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/physics/PhysicsChecks.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Leaves out waiting forces, move targets, entry_ and pending_: the last two tie the original to
// its scene, so a copy starts outside it.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      constraints_(other.constraints_),
      velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_) {}

Rigidbody::~Rigidbody() {
  if (entry_ != nullptr || pending_) {
    // Find and not Get, so that destroying a body never creates a physics world.
    if (PhysicsWorld* physics = PhysicsWorld::Find()) physics->Leave(*this);
  }
}

void Rigidbody::SetMass(float mass) {
  // The check throws before the assignment, so a refused value leaves the old mass.
  mass_ = physics::CheckedPositive(mass, "Rigidbody mass");
  kindChanged_ = true;
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
  if (isKinematic_ == isKinematic) return;
  isKinematic_ = isKinematic;
  kindChanged_ = true;
}

void Rigidbody::SetDrag(float drag) {
  drag_ = physics::CheckedNotNegative(drag, "Rigidbody drag");
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  angularDrag_ = physics::CheckedNotNegative(angularDrag, "Rigidbody angularDrag");
}

void Rigidbody::SetVelocity(Vector3 velocity) {
  velocity_ = physics::CheckedFinite(velocity, "Rigidbody velocity");
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
  angularVelocity_ = physics::CheckedFinite(angularVelocity, "Rigidbody angularVelocity");
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  physics::CheckedFinite(force, "Rigidbody force");
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      break;
    case ForceMode::Acceleration:
      // Converted with the mass at the time of the call: at mass 2, an acceleration of 3 adds a
      // force of 6, and an impulse of 6 adds a velocity change of 3.
      force_ += force * mass_;
      break;
    case ForceMode::Impulse:
      velocityChange_ += force / mass_;
      break;
    case ForceMode::VelocityChange:
      velocityChange_ += force;
      break;
  }
}

void Rigidbody::MovePosition(Vector3 position) {
  movePosition_ = physics::CheckedFinite(position, "Rigidbody position");
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  // The squared length: a NaN or infinite component makes it non-finite, and zero cannot be
  // normalized.
  const float length = Quaternion::Dot(rotation, rotation);
  if (!std::isfinite(length) || length == 0.0f) {
    throw ArgumentOutOfRangeError("Rigidbody rotation must be finite and not zero");
  }
  moveRotation_ = rotation.normalized();
}

void Rigidbody::OnEnabled() {
  PhysicsWorld::Get().Join(*this);
}

void Rigidbody::OnDisabled() {
  if (PhysicsWorld* physics = PhysicsWorld::Find()) physics->Leave(*this);
}

}  // namespace engine
