#include "engine/ui/RegisterControlTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/ui/RegisterEventListTypes.h"

namespace engine {

void RegisterControlTypes(TypeRegistry& registry) {
  RegisterEventListTypes(registry);
}

}  // namespace engine
