#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"

namespace engine {

// Where playing clips go. The audio system owns the clock: it starts a voice when a player
// plays and stops it when the player stops or its clip ends, so every back end keeps the same
// time. A voice keeps its samples alive until it stops.
class AudioBackend {
 public:
  using Samples = std::shared_ptr<const std::vector<AudioSample>>;

  virtual ~AudioBackend() = default;

  virtual std::string name() const = 0;
  // A new voice from `startFrame` of `samples` at linear `gain`; 0 when it cannot start.
  virtual int Start(const Samples& samples, int startFrame, bool loop, float gain) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetGain(int voice, float gain) = 0;
};

}  // namespace engine
