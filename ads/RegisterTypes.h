#pragma once

namespace engine {
class TypeRegistry;
}

namespace ad {

// Registers every layer below, then the ads types in the module "ads". A second call does
// nothing.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace ad
