#include "app/TypeRegistration.h"

#include "economy/RegisterTypes.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "framework/RegisterTypes.h"
#include "utility/RegisterTypes.h"

namespace app {

void RegisterAllTypes(engine::TypeRegistry& registry) {
  engine::RegisterEngineTypes(registry);
  util::RegisterTypes(registry);
  fw::RegisterTypes(registry);
  eco::RegisterTypes(registry);
}

}  // namespace app
