/*
 * Answers reachability queries from one process-wide state, looking up the settings asset afresh
 * on each query that no override decides.
 */
#include "engine/net/Network.h"

#include "engine/core/World.h"
#include "engine/net/NetworkSettings.h"

namespace engine {
namespace {

struct State {
  bool offline = false;
  std::optional<Reachability> reachability;
};

State& state() {
  static State instance;
  return instance;
}

}  // namespace

Reachability Network::reachability() {
  const State& s = state();
  // Tested first, so going offline hides a set value without erasing it.
  if (s.offline) return Reachability::NotReachable;
  if (s.reachability) return *s.reachability;
  if (World* world = World::Current()) {
    const auto* settings =
        dynamic_cast<const NetworkSettings*>(world->assets().Find(NetworkSettings::kResourceName));
    // The cast gives null for a missing asset or one of another type, and both fall through to the
    // default.
    if (settings != nullptr) return settings->reachability;
  }
  return Reachability::LocalNetwork;
}

bool Network::offline() {
  return state().offline;
}

void Network::SetOffline(bool offline) {
  state().offline = offline;
}

void Network::SetReachability(std::optional<Reachability> reachability) {
  state().reachability = reachability;
}

}  // namespace engine
