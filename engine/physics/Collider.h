#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;
struct ColliderEntry;

// A shape on a scene object that takes part in physics while it is active and enabled. A
// trigger reports overlaps (OnTriggerEnter / Stay / Exit on the components of both objects)
// and pushes nothing; a solid collider on an object with a Rigidbody is part of that body;
// one without is static. A collider that leaves the physics world (disabled, deactivated,
// destroyed) sends the exits of its overlaps at once.
class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other);
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);
  // The shape's centre in the object's local space; ArgumentOutOfRangeError unless finite.
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);

  // The enabled Rigidbody on this object that this collider belongs to, or nullptr.
  Rigidbody* attachedRigidbody() const;

  virtual ColliderShape shape() const = 0;

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  // Subclasses call it when their shape changes.
  void MarkShapeChanged() { ++revision_; }

 private:
  friend class PhysicsWorld;
  friend struct PhysicsScene;
  friend class TriggerTracker;

  bool isTrigger_ = false;
  Vector3 center_;
  std::uint32_t revision_ = 0;
  ColliderEntry* entry_ = nullptr;  // while in the physics world
  bool pending_ = false;            // waiting to join it at the next fixed step
  std::uint64_t joinedAs_ = 0;      // the number it joined with; 0 while outside
};

}  // namespace engine
