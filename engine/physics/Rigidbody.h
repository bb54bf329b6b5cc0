#pragma once

#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Component.h"

namespace engine {

struct BodyEntry;

// Makes its object's solid colliders one moving body. A kinematic body follows its transform
// (read before each fixed step) and pushes dynamic bodies; a dynamic body is moved by gravity,
// forces and contacts, and writes its transform after each step. Values that are not finite,
// and a mass or drag out of range, are refused with ArgumentOutOfRangeError.
class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  float mass() const { return mass_; }
  // Positive.
  void SetMass(float mass);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool isKinematic);
  // Velocity lost per second: each step scales the velocity by 1 / (1 + drag × step).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints) { constraints_ = constraints; }

  // Metres per second, as of the last fixed step or the last set.
  Vector3 velocity() const { return velocity_; }
  void SetVelocity(Vector3 velocity);
  // Radians per second about each world axis.
  Vector3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vector3 angularVelocity);

  // Applied at the next fixed step (see ForceMode); forces of one step add up.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  // Moves the body to the pose at the next fixed step, the transform with it.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend struct PhysicsScene;

  float mass_ = 1.0f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  Vector3 velocity_;
  Vector3 angularVelocity_;
  // Waiting for the next step.
  Vector3 force_;
  Vector3 velocityChange_;
  std::optional<Vector3> movePosition_;
  std::optional<Quaternion> moveRotation_;
  bool kindChanged_ = false;
  BodyEntry* entry_ = nullptr;  // while in the physics world
  bool pending_ = false;
};

}  // namespace engine
