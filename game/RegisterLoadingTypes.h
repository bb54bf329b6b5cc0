#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The splash's loading manager, with every field, and the loading screen interface.
void RegisterLoadingTypes(engine::TypeRegistry& registry);

}  // namespace game
