/*
 * Converts decibels to an amplitude factor: 20 dB gives 10.
 */
#include "engine/audio/Decibels.h"

#include <cmath>

namespace engine {

float DecibelsToGain(float decibels) {
  // Written negated so that NaN also gives 0.
  if (!(decibels > kSilentDecibels)) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
