#pragma once

namespace engine {

class TypeRegistry;

// The UI toolkit's types under "Engine.UI." names.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
