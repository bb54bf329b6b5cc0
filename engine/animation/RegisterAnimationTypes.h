#pragma once

#include "engine/registry/TypeRegistryFwd.h"

namespace engine {

// Curves, clips, state machines and the animator, so content can name them.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace engine
