#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The camera list, the camera lock and the scene scaffolding, with every field.
void RegisterSceneTypes(engine::TypeRegistry& registry);

}  // namespace game
