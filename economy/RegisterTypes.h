#pragma once

namespace engine {
class TypeRegistry;
}

namespace eco {

// Registers the layers below, then the economy's types in the module "economy". A second
// call does nothing.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace eco
