#pragma once

namespace engine {

class TypeRegistry;

// The engine's own types: marks, objects, scene objects, components, transforms, data
// assets. Runs once per registry; a second call returns at once.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
