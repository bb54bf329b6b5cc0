#pragma once

namespace engine {
class TypeRegistry;
}

namespace vs {

// Registers the layers below, then the view system types in the module "viewsystem". A
// second call does nothing.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace vs
