/*
 * Keeps one master volume for the whole process, which AudioSource multiplies into its gain.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"

namespace engine {

namespace {

float masterVolume = 1.0f;

}  // namespace

float AudioListener::volume() {
  return masterVolume;
}

void AudioListener::SetVolume(float volume) {
  // Tested first because std::clamp hands NaN back: its comparisons are false.
  if (std::isnan(volume)) {
    Log::Error("The master volume takes a number between 0 and 1, not NaN");
    return;
  }
  masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
