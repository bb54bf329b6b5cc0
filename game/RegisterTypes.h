#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers every layer below, then the game's types in the module "game". A second call does
// nothing.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace game
