/*
 * Describes the physics enumerations and components to a TypeRegistry, tying each registered name
 * to an enumerator, a getter and setter pair or a method. Enumerations go first, then the classes
 * whose properties use them, such as Rigidbody with its constraints. Properties are bound to the
 * public setters and not to the fields, so the range checks and change marks in those setters
 * apply to them too.
 */
#include "engine/physics/RegisterPhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

namespace {

void RegisterEnums(TypeRegistry& r) {
  // The names are string literals, independent of the C++ identifiers: renaming an enumerator
  // leaves its registered name as it was.
  r.Enum<Axis>("Engine.Axis").Entry("X", Axis::X).Entry("Y", Axis::Y).Entry("Z", Axis::Z);
  r.Enum<ForceMode>("Engine.ForceMode")
      .Entry("Force", ForceMode::Force)
      .Entry("Acceleration", ForceMode::Acceleration)
      .Entry("Impulse", ForceMode::Impulse)
      .Entry("VelocityChange", ForceMode::VelocityChange);
  using enum RigidbodyConstraints;
  // Marked as flags because the values are bits that combine. The last three entries name
  // combinations: FreezePosition is 1 | 2 | 4 = 7, FreezeRotation is 8 | 16 | 32 = 56, and
  // FreezeAll is 63.
  r.Enum<RigidbodyConstraints>("Engine.RigidbodyConstraints")
      .Flags()
      .Entry("None", None)
      .Entry("FreezePositionX", FreezePositionX)
      .Entry("FreezePositionY", FreezePositionY)
      .Entry("FreezePositionZ", FreezePositionZ)
      .Entry("FreezeRotationX", FreezeRotationX)
      .Entry("FreezeRotationY", FreezeRotationY)
      .Entry("FreezeRotationZ", FreezeRotationZ)
      .Entry("FreezePosition", FreezePosition)
      .Entry("FreezeRotation", FreezeRotation)
      .Entry("FreezeAll", FreezeAll);
}

void RegisterColliders(TypeRegistry& r) {
  // Registered ahead of the three shapes that name it as their base; isTrigger and center are
  // declared here once and not repeated for them.
  r.Class<Collider>("Engine.Collider")
      .Base<Component>()
      .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
      .Property("center", &Collider::center, &Collider::SetCenter);
  r.Class<BoxCollider>("Engine.BoxCollider")
      .Base<Collider>()
      .Property("size", &BoxCollider::size, &BoxCollider::SetSize);
  r.Class<SphereCollider>("Engine.SphereCollider")
      .Base<Collider>()
      .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
  r.Class<CapsuleCollider>("Engine.CapsuleCollider")
      .Base<Collider>()
      .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
      .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
      .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

void RegisterRigidbody(TypeRegistry& r) {
  // A member pointer carries no default arguments, so AddForce is registered with both parameters
  // and without its default of ForceMode::Force.
  r.Class<Rigidbody>("Engine.Rigidbody")
      .Base<Component>()
      .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
      .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
      .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
      .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
      .Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
      .Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints)
      .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
      .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity)
      .Method("AddForce", &Rigidbody::AddForce)
      .Method("MovePosition", &Rigidbody::MovePosition);
}

}  // namespace

void RegisterPhysicsTypes(TypeRegistry& registry) {
  RegisterEnums(registry);
  RegisterColliders(registry);
  RegisterRigidbody(registry);
}

}  // namespace engine
