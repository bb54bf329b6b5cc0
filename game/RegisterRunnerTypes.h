#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The runner and its friend, with every field.
void RegisterRunnerTypes(engine::TypeRegistry& registry);

}  // namespace game
