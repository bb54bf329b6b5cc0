#include "ads/RegisterTypes.h"

#include "ads/RegisterAdTypes.h"
#include "engine/registry/TypeRegistry.h"

namespace ad {

void RegisterTypes(engine::TypeRegistry& registry) {
  if (!registry.BeginModule("ads")) return;
  RegisterAdTypes(registry);
}

}  // namespace ad
