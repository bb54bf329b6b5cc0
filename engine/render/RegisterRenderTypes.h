#pragma once

namespace engine {

class TypeRegistry;

// Sprites, sprite sets and the renderer's components.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
