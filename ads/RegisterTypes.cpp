#include "ads/RegisterTypes.h"

#include "engine/registry/TypeRegistry.h"

namespace ad {

void RegisterTypes(engine::TypeRegistry& registry) {
  if (!registry.BeginModule("ads")) return;
}

}  // namespace ad
