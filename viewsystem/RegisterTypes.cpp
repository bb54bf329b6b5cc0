#include "viewsystem/RegisterTypes.h"

#include "engine/registry/TypeRegistry.h"

namespace vs {

void RegisterTypes(engine::TypeRegistry& registry) {
  if (!registry.BeginModule("viewsystem")) return;
}

}  // namespace vs
