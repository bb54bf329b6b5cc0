#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class ParticleEffect;

// Advances the enabled particle effects once a frame, after the late steps: emitters have
// their final positions for the frame, and layout and drawing that follow see this frame's
// particles.
class ParticleEffectSystem : public IFrameSystem {
 public:
  void OnAfterLateStep() override;

  // Called by ParticleEffect when it is enabled and disabled; safe during the pass.
  void Add(ParticleEffect& effect);
  void Remove(ParticleEffect& effect);
  // The enabled effects, in the order they were enabled (for the renderers).
  template <class Fn>
  void ForEach(Fn&& fn) const;
  std::size_t count() const { return live_; }

 private:
  void Sweep();

  std::vector<Ref<ParticleEffect>> effects_;
  std::size_t live_ = 0;
  bool passing_ = false;
  bool holes_ = false;
};

template <class Fn>
void ParticleEffectSystem::ForEach(Fn&& fn) const {
  for (const Ref<ParticleEffect>& effect : effects_) {
    if (ParticleEffect* alive = effect.get()) fn(*alive);
  }
}

}  // namespace engine
