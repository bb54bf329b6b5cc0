#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The message bubble and its triangle side.
void RegisterMessageBubbleTypes(engine::TypeRegistry& registry);

}  // namespace game
