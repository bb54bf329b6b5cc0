#pragma once

#include "engine/registry/TypeRegistryFwd.h"

namespace engine {

// The particle effect and its option types, so content can name them.
void RegisterParticleTypes(TypeRegistry& registry);

}  // namespace engine
