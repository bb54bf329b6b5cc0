#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/net/Reachability.h"

namespace engine {

// The reachability the device reports, from content ("Settings/Network").
class NetworkSettings : public DataAsset {
 public:
  static constexpr const char* kResourceName = "Settings/Network";

  Reachability reachability = Reachability::LocalNetwork;
};

}  // namespace engine
