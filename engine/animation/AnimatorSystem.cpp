/*
 * Keeps the enabled animators in a list and advances them each frame. An animator stores its own
 * slot, so removal needs no search and leaves a null hole; Sweep closes the holes and renumbers
 * the slots, but not during a pass, when indices must stay put.
 */
#include "engine/animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) {
  if (animator.inSystem_) return;
  animator.inSystem_ = true;
  animator.systemSlot_ = static_cast<std::uint32_t>(animators_.size());
  animators_.emplace_back(&animator);
  ++live_;
}

void AnimatorSystem::Remove(Animator& animator) {
  if (!animator.inSystem_) return;
  animator.inSystem_ = false;
  animators_[animator.systemSlot_] = nullptr;
  --live_;
  holes_ = true;
  if (!passing_) Sweep();
}

void AnimatorSystem::OnTweens() {
  const Clock& clock = World::Get().clock();
  passing_ = true;
  // Taken before the loop so that animators added by hooks wait a frame. Indexing also survives
  // the list growing.
  const std::size_t end = animators_.size();
  for (std::size_t i = 0; i < end; ++i) {
    Animator* animator = animators_[i].get();
    if (animator == nullptr) continue;
    animator->Advance(animator->unscaledTime() ? clock.unscaledDeltaTime() : clock.deltaTime());
  }
  passing_ = false;
  Sweep();
}

void AnimatorSystem::Sweep() {
  if (!holes_) return;
  std::erase_if(animators_, [](const Ref<Animator>& animator) { return !animator; });
  for (std::size_t i = 0; i < animators_.size(); ++i) {
    animators_[i]->systemSlot_ = static_cast<std::uint32_t>(i);
  }
  holes_ = false;
}

}  // namespace engine
