#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;

// Advances the enabled animators once a frame, in the order they were enabled.
//
// Animation runs in the tween phase: after the frame steps, so a state played or a parameter
// set there shows in this frame; before routines and late steps, so those see the animated
// pose and cameras follow it. Clips and tweens should not drive the same property; where they
// do, the one whose system joined the World later wins.
class AnimatorSystem : public IFrameSystem {
 public:
  void OnTweens() override;

  // Called by Animator when it is enabled and disabled. Safe during the pass: an animator
  // enabled during it waits for the next frame, one disabled is skipped.
  void Add(Animator& animator);
  void Remove(Animator& animator);
  std::size_t count() const { return live_; }

 private:
  void Sweep();

  std::vector<Ref<Animator>> animators_;
  std::size_t live_ = 0;
  bool passing_ = false;
  bool holes_ = false;
};

}  // namespace engine
