#pragma once

namespace engine {
class TypeRegistry;
}

namespace vs {

// The view data model: records, enumerations and the save data asset.
void RegisterViewModelTypes(engine::TypeRegistry& registry);
// The view system's helper components: safe padding, runtime overrides, layout hooks.
void RegisterViewHelperTypes(engine::TypeRegistry& registry);

}  // namespace vs
