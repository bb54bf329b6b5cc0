/*
 * Computes a sine wave that fades linearly, with its negative swings scaled separately.
 */
#include "engine/tween/PunchWave.h"

#include <algorithm>
#include <cmath>

namespace engine {

float PunchWave(float t, int vibrato, float elasticity) {
  constexpr float kPi = 3.14159265358979f;
  // The negated test also sends NaN to 0.
  if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
  const float halfSwings = static_cast<float>(std::max(1, 2 * vibrato));
  const float wave = std::sin(kPi * halfSwings * t) * (1.0f - t);
  return wave < 0.0f ? wave * elasticity : wave;
}

}  // namespace engine
