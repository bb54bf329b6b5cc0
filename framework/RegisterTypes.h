#pragma once

namespace engine {
class TypeRegistry;
}

namespace fw {

// Registers the layers below (engine, utility), then the framework's types. A second call
// does nothing.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace fw
