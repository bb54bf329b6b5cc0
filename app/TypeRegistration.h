#pragma once

namespace engine {
class TypeRegistry;
}

namespace app {

// Registers every layer's types, in layer order (the order in which types are enumerated).
void RegisterAllTypes(engine::TypeRegistry& registry);

}  // namespace app
