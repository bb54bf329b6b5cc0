/*
 * Describes the reachability enum and its settings class to the type registry under string names;
 * a new enumerator or field needs its own entry here to be registered with them.
 */
#include "engine/net/RegisterNetTypes.h"

#include "engine/net/NetworkSettings.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void RegisterNetTypes(TypeRegistry& registry) {
  registry.Enum<Reachability>("Engine.Net.Reachability")
      .Entry("NotReachable", Reachability::NotReachable)
      .Entry("Carrier", Reachability::Carrier)
      .Entry("LocalNetwork", Reachability::LocalNetwork);
  registry.Class<NetworkSettings>("Engine.Net.NetworkSettings")
      .Base<DataAsset>()
      .Field("reachability", &NetworkSettings::reachability);
}

}  // namespace engine
