#pragma once

namespace engine {
class TypeRegistry;
}

namespace util {

// Registers the UI helpers' presets, palettes and image helpers.
void RegisterUiKitTypes(engine::TypeRegistry& registry);

}  // namespace util
