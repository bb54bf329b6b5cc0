#pragma once

namespace engine {
class TypeRegistry;
}

namespace ad {

// Registers the ads types, in the module "ads": call after the framework's registration.
// Running it again does nothing.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace ad
