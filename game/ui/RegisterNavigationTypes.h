#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The navigation bar and its tabs.
void RegisterNavigationTypes(engine::TypeRegistry& registry);

}  // namespace game
