#pragma once

#include <optional>

#include "engine/net/Reachability.h"

namespace engine {

// The device's network reachability. Offline (`--offline`) always reads NotReachable; otherwise
// a value set here wins, then the current World's "Settings/Network" asset, then LocalNetwork.
// Main thread only.
class Network {
 public:
  static Reachability reachability();
  static bool offline();
  static void SetOffline(bool offline);
  // Replaces what the settings say; nothing goes back to them.
  static void SetReachability(std::optional<Reachability> reachability);
};

}  // namespace engine
