#pragma once

namespace engine {

class TypeRegistry;

// Colliders, Rigidbody and their enumerations, as "Engine." + name.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
