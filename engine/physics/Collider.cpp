/*
 * Ties a collider's life to the physics world: it joins when enabled, leaves when disabled or
 * destroyed, and raises a revision when its shape or centre changes.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsChecks.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Only the settings are copied. The entry, the pending flag and the join number keep their
// defaults, so the copy has to join for itself.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), center_(other.center_) {}

Collider::~Collider() {
  if (entry_ != nullptr || pending_) {
    if (PhysicsWorld* physics = PhysicsWorld::Find()) physics->Leave(*this);
  }
}

void Collider::SetIsTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  // A collider that is still pending needs no second join, because the flag is read when it is
  // added.
  isTrigger_ = isTrigger;
  // A trigger and a solid collider are different things in the simulation: join again.
  if (entry_ != nullptr) {
    if (PhysicsWorld* physics = PhysicsWorld::Find()) {
      physics->Leave(*this);
      if (isActiveAndEnabled()) physics->Join(*this);
    }
  }
}

void Collider::SetCenter(Vector3 center) {
  center_ = physics::CheckedFinite(center, "Collider center");
  MarkShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!attached()) return nullptr;
  Rigidbody* body = GetComponent<Rigidbody>();
  return body != nullptr && body->isActiveAndEnabled() ? body : nullptr;
}

void Collider::OnEnabled() {
  PhysicsWorld::Get().Join(*this);
}

void Collider::OnDisabled() {
  if (PhysicsWorld* physics = PhysicsWorld::Find()) physics->Leave(*this);
}

}  // namespace engine
