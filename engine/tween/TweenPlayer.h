#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenStep.h"

namespace engine {

// Plays a sequence of tweens that content describes, once, from its start hook (or when
// Play is called). The sequence dies with the component.
class TweenPlayer : public Component {
 public:
  std::vector<TweenStep> steps;
  bool playOnStart = true;

  TweenPlayer() = default;
  // A copy plays its own sequence: it takes the steps, not the running sequence.
  TweenPlayer(const TweenPlayer& other);

  // Kills a running sequence and plays the steps from the beginning. ArgumentError (nothing
  // plays) when a step has no target or bad numbers.
  void Play();
  bool isPlaying() const { return sequence_.IsPlaying(); }
  // Times the sequence has completed.
  int completions() const { return completions_; }
  const Sequence& sequence() const { return sequence_; }

  void OnStart() override;
  void OnDestroyed() override;

 private:
  Sequence sequence_;
  int completions_ = 0;
};

}  // namespace engine
