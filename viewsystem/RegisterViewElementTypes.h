#pragma once

namespace engine {
class TypeRegistry;
}

namespace vs {

// Registers the view elements, their hooks and groups, and the element pools.
void RegisterViewElementTypes(engine::TypeRegistry& registry);

}  // namespace vs
