/*
 * Keeps live particles packed in the first `count_` slots; whatever lies beyond is leftover data.
 */
#include "engine/particles/ParticleBuffer.h"

namespace engine {

void ParticleBuffer::Reserve(std::size_t capacity) {
  slots_.assign(capacity, Particle{});
  slots_.shrink_to_fit();
  count_ = 0;
}

Particle* ParticleBuffer::Add() {
  if (full()) return nullptr;
  Particle& particle = slots_[count_++];
  // Wipes what an earlier particle left in the slot.
  particle = Particle{};
  return &particle;
}

void ParticleBuffer::RemoveAt(std::size_t index) {
  if (index >= count_) return;
  // Removing 0 of 3 moves slot 2 into slot 0, so a forward loop must visit that index again.
  slots_[index] = slots_[--count_];
}

}  // namespace engine
