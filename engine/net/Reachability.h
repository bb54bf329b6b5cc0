#pragma once

namespace engine {

// How the device reaches the network.
enum class Reachability { NotReachable = 0, Carrier = 1, LocalNetwork = 2 };

}  // namespace engine
