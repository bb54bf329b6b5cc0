#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The stage props, their pieces and the hopping groups.
void RegisterPropTypes(engine::TypeRegistry& registry);

}  // namespace game
