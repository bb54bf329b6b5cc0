#include "engine/math/PerlinNoise.h"

#include <cmath>

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

namespace engine {

namespace {

// The lattice repeats every 256 units; folding a coordinate into one period keeps the
// library's integer conversion in range for any finite input.
constexpr float kPeriod = 256.0f;

}  // namespace

float PerlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  const float folded =
      stb_perlin_noise3(std::fmod(x, kPeriod), std::fmod(y, kPeriod), 0.0f, 0, 0, 0);
  return 0.5f + 0.5f * folded;
}

}  // namespace engine
