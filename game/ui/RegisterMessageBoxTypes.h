#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The message box and its content-facing settings.
void RegisterMessageBoxTypes(engine::TypeRegistry& registry);

}  // namespace game
