#pragma once

#include "engine/routine/CustomWait.h"
#include "engine/tween/Tween.h"

namespace engine {

// Keeps an engine routine waiting while a tween plays; over once it completes or is killed.
// Routines resume in the frame it ends, since tweens advance before routines.
class WaitForTween : public CustomWait {
 public:
  explicit WaitForTween(Tween tween) : tween_(std::move(tween)) {}

  bool keepWaiting() override { return tween_.IsPlaying(); }

 private:
  Tween tween_;
};

}  // namespace engine
