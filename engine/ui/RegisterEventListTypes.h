#pragma once

namespace engine {

class TypeRegistry;

// Event lists and their persistent listeners; RegisterControlTypes calls it first.
void RegisterEventListTypes(TypeRegistry& registry);

}  // namespace engine
