#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The stage section and the match logic, with every setting content can name.
void RegisterStageTypes(engine::TypeRegistry& registry);

}  // namespace game
