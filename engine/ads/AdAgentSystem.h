#pragma once

#include "engine/core/FrameSystem.h"

namespace engine {

// Runs the ad agent's timers at the start of each frame, so what falls due reaches the
// main-thread queue of the same frame. When the World goes, the agent forgets everything.
class AdAgentSystem : public IFrameSystem {
 public:
  ~AdAgentSystem() override;
  void OnInput() override;
};

}  // namespace engine
