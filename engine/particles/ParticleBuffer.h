#pragma once

#include <cstddef>
#include <vector>

#include "engine/particles/Particle.h"

namespace engine {

// Fixed-capacity storage for live particles: the memory is taken by Reserve, and adding or
// removing never allocates. Removal moves the last particle into the hole, so order is not kept.
class ParticleBuffer {
 public:
  // Makes room for `capacity` particles; live particles are dropped.
  void Reserve(std::size_t capacity);
  std::size_t capacity() const { return slots_.size(); }
  std::size_t count() const { return count_; }
  bool full() const { return count_ == slots_.size(); }

  // A new particle at the end, or nullptr when full.
  Particle* Add();
  void RemoveAt(std::size_t index);
  void Clear() { count_ = 0; }

  Particle& operator[](std::size_t index) { return slots_[index]; }
  const Particle& operator[](std::size_t index) const { return slots_[index]; }

 private:
  std::vector<Particle> slots_;
  std::size_t count_ = 0;
};

}  // namespace engine
