#pragma once

namespace engine {

class TypeRegistry;

// Engine.Prefs.SaveAndReloadSample.
void RegisterPrefsTypes(TypeRegistry& registry);

}  // namespace engine
