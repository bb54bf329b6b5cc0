#pragma once

namespace engine {
class TypeRegistry;
}

namespace eco {

// The entity mapper's marks and tool asset, and the currency types.
void RegisterEconomyServiceTypes(engine::TypeRegistry& registry);

}  // namespace eco
