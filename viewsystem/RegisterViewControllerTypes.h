#pragma once

namespace engine {
class TypeRegistry;
}

namespace vs {

// The view controller and the marker of its injectable components.
void RegisterViewControllerTypes(engine::TypeRegistry& registry);

}  // namespace vs
