#pragma once

namespace engine {

class TypeRegistry;

// The virtual cameras and their extensions, as "Engine." + name.
void RegisterCameraTypes(TypeRegistry& registry);

}  // namespace engine
