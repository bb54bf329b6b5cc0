#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class AudioBackend;
class AudioClip;

// The one-shot sounds of a player: each plays its clip once, from the start, at the player's
// gain times its own scale, and ends at the clip's end on the audio clock.
class OneShotVoices {
 public:
  OneShotVoices();
  ~OneShotVoices();
  OneShotVoices(const OneShotVoices&) = delete;
  OneShotVoices& operator=(const OneShotVoices&) = delete;

  void Start(AudioBackend& backend, AudioClip& clip, float scale, float gain);
  // Moves every sound on by `seconds`; those whose clip ended or went are stopped and dropped.
  void Advance(double seconds, AudioBackend& backend, float gain);
  // `backend` may be nullptr when it has gone; the sounds are dropped either way.
  void StopAll(AudioBackend* backend);

  bool empty() const { return voices_.empty(); }
  std::size_t size() const { return voices_.size(); }

 private:
  struct Voice {
    Ref<AudioClip> clip;
    double time = 0.0;
    int voice = 0;
    float scale = 1.0f;
    float gain = 0.0f;
  };
  std::vector<Voice> voices_;
};

}  // namespace engine
