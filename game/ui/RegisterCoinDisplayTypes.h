#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The coin displays and text effects.
void RegisterCoinDisplayTypes(engine::TypeRegistry& registry);

}  // namespace game
