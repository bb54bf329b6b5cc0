#pragma once

#include "engine/ads/AdScreen.h"
#include "engine/core/FrameSystem.h"

namespace engine {

// Runs the ad agent's timers at the start of each frame, so what falls due reaches the
// main-thread queue of the same frame, and keeps the drawn advertisement in step with the
// agent once the frame's behaviour is done. When the World goes, the agent forgets everything.
class AdAgentSystem : public IFrameSystem {
 public:
  ~AdAgentSystem() override;
  void OnInput() override;
  void OnAfterLateStep() override;

  const AdScreen& screen() const { return screen_; }

 private:
  AdScreen screen_;
};

}  // namespace engine
