#pragma once

namespace engine {
class TypeRegistry;
}

namespace fw {

// Registers the framework's types: call after the engine's and the utility's registration.
// Running it again does nothing.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace fw
