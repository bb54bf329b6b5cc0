#pragma once

#include <optional>

#include "engine/core/World.h"

namespace engine {

// Keeps objects destroyed at once (DestroyNow) alive until the guard ends, when there is a
// current World. Public entry points of the controls that run callbacks open one, so code
// after a callback never touches a freed object.
class HookGuard {
 public:
  HookGuard() {
    if (World* world = World::Current()) scope_.emplace(*world);
  }

 private:
  std::optional<World::HookScope> scope_;
};

}  // namespace engine
