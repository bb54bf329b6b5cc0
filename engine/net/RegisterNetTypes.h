#pragma once

namespace engine {

class TypeRegistry;

// Engine.Net.Reachability and Engine.Net.NetworkSettings.
void RegisterNetTypes(TypeRegistry& registry);

}  // namespace engine
