/*
 * Adds the utility's types to the global registry once the world and driver members exist.
 */
#include "tests/utility/support/ServiceWorld.h"

#include "engine/registry/TypeRegistry.h"
#include "utility/RegisterTypes.h"

ServiceWorld::ServiceWorld() {
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  util::RegisterTypes(registry);
}
