#pragma once

namespace engine {
class TypeRegistry;
}

namespace eco {

// The economy's types, in the module "economy". Runs once per registry; a second call
// returns at once.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace eco
