#pragma once

namespace engine {
class TypeRegistry;
}

namespace util {

// Registers the engine's types, then the utility layer's. A second call does nothing.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace util
