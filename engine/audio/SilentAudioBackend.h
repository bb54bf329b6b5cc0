#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing; used headless or when no device opens. Voices exist only as numbers, and the
// audio system's clock ends them as it would on a device.
class SilentAudioBackend final : public AudioBackend {
 public:
  std::string name() const override { return "silent"; }
  int Start(const Samples& samples, int startFrame, bool loop, float gain) override;
  void Stop(int /*voice*/) override {}
  void SetGain(int /*voice*/, float /*gain*/) override {}

 private:
  int lastVoice_ = 0;
};

}  // namespace engine
