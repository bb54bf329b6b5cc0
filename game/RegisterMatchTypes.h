#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The UI manager and the message box's value types.
void RegisterMatchTypes(engine::TypeRegistry& registry);

}  // namespace game
