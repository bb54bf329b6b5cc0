/*
 * Hands out voice numbers counting up from 1, with 0 kept for null samples.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

int SilentAudioBackend::Start(const Samples& samples, int /*startFrame*/, bool /*loop*/,
                              float /*gain*/) {
  if (!samples) return 0;
  // Restarts at 1 after the largest int, avoiding signed overflow and the reserved 0.
  lastVoice_ = lastVoice_ == 0x7fffffff ? 1 : lastVoice_ + 1;
  return lastVoice_;
}

}  // namespace engine
