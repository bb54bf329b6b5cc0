#pragma once

namespace engine {
class TypeRegistry;
}

namespace ad {

// The ad factory, its enumerations and providers, the native-ad hook.
void RegisterAdTypes(engine::TypeRegistry& registry);

}  // namespace ad
