#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Guid.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A pseudo-random generator with its own state: xoshiro256** (Blackman and Vigna),
// its 256-bit state filled from a 64-bit seed by splitmix64. The same seed always gives
// the same sequence, on every platform.
class RandomSource {
 public:
  // Seeded from Random::ClockSeed(), so it follows the shared seed when one was set.
  RandomSource();
  explicit RandomSource(uint64_t seed);

  void Seed(uint64_t seed);
  uint64_t NextUInt64();

  // Uniform integer in [min, maxExclusive); min when the range is empty. With the bounds
  // reversed, a value in (maxExclusive, min].
  int Range(int min, int maxExclusive);
  // Uniform float between min and max, both included; either order.
  float Range(float min, float max);
  // Uniform float in [0, 1], both included.
  float value();
  // Uniform point in the ball, on the sphere, and in the disc of radius 1.
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();
  Vector2 insideUnitCircle();
  Guid NewGuid();

 private:
  // Uniform integer in [0, bound), without modulo bias; bound > 0.
  uint64_t Below(uint64_t bound);
  // Uniform float in [-1, 1].
  float Signed();

  std::array<uint64_t, 4> state_{};
};

// The one generator the whole game shares. Unseeded it starts from the clock and the
// device's entropy; `Seed` makes every later draw, clock seed and identifier reproducible.
// The calls are safe from any thread; replays are exact when draws come from one thread.
class Random {
 public:
  static void Seed(uint64_t seed);
  static bool IsSeeded();
  // Forgets the seed: the generator starts again from the clock and the device's entropy, as
  // at start-up. For tests that need the unseeded behaviour whatever ran before them.
  static void Reset();

  static int Range(int min, int maxExclusive);
  static float Range(float min, float max);
  static float value();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();
  static Guid NewGuid();

  // The seed for a generator that is "seeded from the clock": the clock (distinct even
  // within one clock tick) when no seed was set, otherwise the next draw of the shared
  // generator, so seeded runs replay exactly.
  static uint64_t ClockSeed();
};

}  // namespace engine
