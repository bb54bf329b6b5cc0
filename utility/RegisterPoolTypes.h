#pragma once

namespace engine {
class TypeRegistry;
}

namespace util {

// Registers the pools, the poolable objects and the motion helpers.
void RegisterPoolTypes(engine::TypeRegistry& registry);

}  // namespace util
