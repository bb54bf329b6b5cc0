/*
 * Provides a seedable generator, RandomSource, and a shared one behind the static Random calls.
 * Each shared call locks the mutex, draws and unlocks. Seed makes the shared sequence repeatable,
 * and from then until Reset, default-made sources take their seeds from it too. Their creation
 * therefore moves the shared sequence on, and the order of calls matters for repeatable runs.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <random>

namespace engine {
namespace {

constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;

// Advances the caller's state by a fixed odd step and returns a scrambled copy, so repeated calls
// on one variable give a sequence.
uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += kGolden);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr uint64_t RotateLeft(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

uint64_t ClockTicks() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

uint64_t EntropySeed() {
  std::random_device device;
  const uint64_t entropy = (static_cast<uint64_t>(device()) << 32) | device();
  return entropy ^ ClockTicks();
}

// The shared generator and whether a seed was set, behind one lock.
struct Shared {
  std::mutex mutex;
  RandomSource source{EntropySeed()};
  bool seeded = false;
  uint64_t clockSeeds = 0;
};

Shared& TheShared() {
  static Shared shared;
  return shared;
}

// Holds the lock for the whole draw. The mutex is not recursive, so `draw` must not call back into
// Random.
template <typename Draw>
auto WithShared(Draw draw) {
  Shared& shared = TheShared();
  std::lock_guard lock(shared.mutex);
  return draw(shared.source);
}

}  // namespace

RandomSource::RandomSource() : RandomSource(Random::ClockSeed()) {}

RandomSource::RandomSource(uint64_t seed) {
  Seed(seed);
}

void RandomSource::Seed(uint64_t seed) {
  // `seed` moves on with each call, so the words differ from one another. They can't all be zero,
  // a state the generator would never leave.
  for (uint64_t& word : state_) word = SplitMix64(seed);
}

// One step of xoshiro256**. The result comes from the state before the update, and the order of
// the xors matters because later ones read words already changed.
uint64_t RandomSource::NextUInt64() {
  const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

// `bound` must not be 0. The threshold is 2^64 mod bound: for 3 it is 1, so only a draw of 0 is
// rejected and the rest split evenly into three residues.
uint64_t RandomSource::Below(uint64_t bound) {
  // Draws below the threshold would favour the small residues; skip them.
  const uint64_t threshold = (0 - bound) % bound;
  for (;;) {
    const uint64_t r = NextUInt64();
    if (r >= threshold) return r % bound;
  }
}

// Equal bounds return min without using a draw. Reversed bounds still include min and exclude the
// other: Range(5, 2) has span 3 and gives 3, 4 or 5.
int RandomSource::Range(int min, int maxExclusive) {
  if (min == maxExclusive) return min;
  if (min < maxExclusive) {
    // Widened to 64 bits because the span between two ints can exceed an int.
    const auto span = static_cast<uint64_t>(int64_t{maxExclusive} - min);
    return static_cast<int>(min + static_cast<int64_t>(Below(span)));
  }
  const auto span = static_cast<uint64_t>(int64_t{min} - maxExclusive);
  return static_cast<int>(maxExclusive + 1 + static_cast<int64_t>(Below(span)));
}

float RandomSource::Range(float min, float max) {
  const float drawn = min + (max - min) * value();
  // Rounding can push the result just past a bound. The inner min and max order the limits for
  // reversed arguments, since clamp needs low before high.
  return std::clamp(drawn, std::min(min, max), std::max(min, max));
}

float RandomSource::value() {
  // 24 bits fill a float's mantissa exactly, so 0 and 1 are both reachable.
  constexpr float kTop = static_cast<float>((1u << 24) - 1);
  return static_cast<float>(NextUInt64() >> 40) / kTop;
}

float RandomSource::Signed() {
  return value() * 2.0f - 1.0f;
}

Vector3 RandomSource::insideUnitSphere() {
  // Draws from the enclosing cube until a point lands in the sphere, which keeps the points even.
  // About half the tries succeed, so the number of draws used varies.
  for (;;) {
    const Vector3 p{Signed(), Signed(), Signed()};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 RandomSource::onUnitSphere() {
  for (;;) {
    const Vector3 p{Signed(), Signed(), Signed()};
    const float s = p.sqrMagnitude();
    // The lower limit avoids dividing by a length at or near zero.
    if (s > 1e-6f && s <= 1.0f) return p / std::sqrt(s);
  }
}

Vector2 RandomSource::insideUnitCircle() {
  for (;;) {
    const Vector2 p{Signed(), Signed()};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Guid RandomSource::NewGuid() {
  // Drawn in its own statement because argument evaluation order is unspecified, and a seeded run
  // must give the same Guid everywhere.
  const uint64_t high = NextUInt64();
  return Guid::FromRandomBits(high, NextUInt64());
}

void Random::Seed(uint64_t seed) {
  Shared& shared = TheShared();
  std::lock_guard lock(shared.mutex);
  shared.source.Seed(seed);
  shared.seeded = true;
}

void Random::Reset() {
  Shared& shared = TheShared();
  std::lock_guard lock(shared.mutex);
  shared.source.Seed(EntropySeed());
  shared.seeded = false;
}

bool Random::IsSeeded() {
  Shared& shared = TheShared();
  std::lock_guard lock(shared.mutex);
  return shared.seeded;
}

int Random::Range(int min, int maxExclusive) {
  return WithShared([&](RandomSource& s) { return s.Range(min, maxExclusive); });
}

float Random::Range(float min, float max) {
  return WithShared([&](RandomSource& s) { return s.Range(min, max); });
}

float Random::value() {
  return WithShared([](RandomSource& s) { return s.value(); });
}

Vector3 Random::insideUnitSphere() {
  return WithShared([](RandomSource& s) { return s.insideUnitSphere(); });
}

Vector3 Random::onUnitSphere() {
  return WithShared([](RandomSource& s) { return s.onUnitSphere(); });
}

Vector2 Random::insideUnitCircle() {
  return WithShared([](RandomSource& s) { return s.insideUnitCircle(); });
}

Guid Random::NewGuid() {
  return WithShared([](RandomSource& s) { return s.NewGuid(); });
}

uint64_t Random::ClockSeed() {
  Shared& shared = TheShared();
  std::lock_guard lock(shared.mutex);
  // The lock is already held, so this draws from the source directly; going through WithShared
  // would lock twice.
  if (shared.seeded) return shared.source.NextUInt64();
  // Two generators made in the same clock tick must still differ.
  uint64_t mix = ClockTicks() ^ (++shared.clockSeeds * kGolden);
  return SplitMix64(mix);
}

}  // namespace engine
