#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The scene references and the match HUD: ReferenceLinker, PairStruct and the HUD components.
void RegisterHudTypes(engine::TypeRegistry& registry);

}  // namespace game
