/*
 * Keeps the enabled effects in a list and simulates them in order after the late steps. A removed
 * effect leaves a null slot, so indices hold while the pass runs; Sweep then closes the gaps and
 * renumbers the slots that Remove uses to find an effect.
 */
#include "engine/particles/ParticleEffectSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/particles/ParticleEffect.h"

namespace engine {

void ParticleEffectSystem::Add(ParticleEffect& effect) {
  if (effect.inSystem_) return;
  effect.inSystem_ = true;
  effect.systemSlot_ = static_cast<std::uint32_t>(effects_.size());
  effects_.emplace_back(&effect);
  ++live_;
}

void ParticleEffectSystem::Remove(ParticleEffect& effect) {
  if (!effect.inSystem_) return;
  effect.inSystem_ = false;
  effects_[effect.systemSlot_] = nullptr;
  --live_;
  holes_ = true;
  if (!passing_) Sweep();
}

void ParticleEffectSystem::OnAfterLateStep() {
  const Clock& clock = World::Get().clock();
  passing_ = true;
  // The end is fixed before the loop, so an effect added by a Simulate call waits for the next
  // frame.
  const std::size_t end = effects_.size();
  for (std::size_t i = 0; i < end; ++i) {
    ParticleEffect* effect = effects_[i].get();
    if (effect == nullptr) continue;
    effect->Simulate(effect->unscaledTime() ? clock.unscaledDeltaTime() : clock.deltaTime());
  }
  passing_ = false;
  Sweep();
}

void ParticleEffectSystem::Sweep() {
  if (!holes_) return;
  std::erase_if(effects_, [](const Ref<ParticleEffect>& effect) { return !effect; });
  for (std::size_t i = 0; i < effects_.size(); ++i) {
    effects_[i]->systemSlot_ = static_cast<std::uint32_t>(i);
  }
  holes_ = false;
}

}  // namespace engine
