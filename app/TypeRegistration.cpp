#include "app/TypeRegistration.h"

#include "ads/RegisterTypes.h"

namespace app {

void RegisterAllTypes(engine::TypeRegistry& registry) {
  ad::RegisterTypes(registry);
}

}  // namespace app
