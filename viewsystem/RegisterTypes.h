#pragma once

namespace engine {
class TypeRegistry;
}

namespace vs {

// Registers the view system types, in the module "viewsystem": call after the framework's
// registration. Running it again does nothing.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace vs
