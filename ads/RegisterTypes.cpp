#include "ads/RegisterTypes.h"

#include "ads/RegisterAdTypes.h"
#include "economy/RegisterTypes.h"
#include "engine/registry/TypeRegistry.h"

namespace ad {

void RegisterTypes(engine::TypeRegistry& registry) {
  eco::RegisterTypes(registry);  // the layers below come first, in layer order
  if (!registry.BeginModule("ads")) return;
  RegisterAdTypes(registry);
}

}  // namespace ad
