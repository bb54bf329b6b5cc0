#pragma once

#include <memory>

#include "engine/core/FrameSystem.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
struct PhysicsScene;

// The physics of one World, made when the first collider or body joins. Each fixed step it
// reads kinematic bodies and moved colliders from their transforms, steps the simulation,
// writes dynamic bodies back to their transforms, then sends the trigger callbacks of the
// step: enters, stays, exits, each in the order the colliders joined.
class PhysicsWorld final : public IFrameSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current World's physics, made on first use; InvalidOperationError without a World.
  static PhysicsWorld& Get();
  // The current World's physics if it has any.
  static PhysicsWorld* Find();

  // Metres per second², (0, -9.81, 0) by default; ArgumentOutOfRangeError unless finite.
  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 gravity);

  // Colliders in the physics world, and the trigger overlaps it is tracking.
  int colliderCount() const;
  int overlapCount() const;

  void OnFixedStep() override;

 private:
  friend class Collider;
  friend class Rigidbody;

  void Join(Collider& collider);
  void Leave(Collider& collider);
  void Join(Rigidbody& body);
  void Leave(Rigidbody& body);

  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::unique_ptr<PhysicsScene> scene_;
};

}  // namespace engine
