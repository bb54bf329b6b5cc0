#pragma once

namespace engine {
class TypeRegistry;
}

namespace util {

// Registers the utility layer's content types, after the engine's and before the
// framework's. A second call does nothing.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace util
