#include "app/TypeRegistration.h"

#include "ads/RegisterTypes.h"
#include "economy/RegisterTypes.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "framework/RegisterTypes.h"
#include "utility/RegisterTypes.h"
#include "viewsystem/RegisterTypes.h"

namespace app {

void RegisterAllTypes(engine::TypeRegistry& registry) {
  engine::RegisterEngineTypes(registry);
  util::RegisterTypes(registry);
  fw::RegisterTypes(registry);
  vs::RegisterTypes(registry);
  eco::RegisterTypes(registry);
  ad::RegisterTypes(registry);
}

}  // namespace app
