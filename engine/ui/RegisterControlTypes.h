#pragma once

namespace engine {

class TypeRegistry;

// Event lists, their persistent listeners and the UI controls (selectables, buttons, toggles,
// toggle groups, sliders) under "Engine.UI." names.
void RegisterControlTypes(TypeRegistry& registry);

}  // namespace engine
