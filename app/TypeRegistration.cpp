/*
 * Registers the types through a single call to the game layer.
 */
#include "app/TypeRegistration.h"

#include "game/RegisterTypes.h"

namespace app {

void RegisterAllTypes(engine::TypeRegistry& registry) {
  game::RegisterTypes(registry);
}

}  // namespace app
