/*
 * Tracks overlapping one-shot sounds, each with its own clock, scale and last gain. Start adds an
 * entry, Advance drops it at the clip's end, and StopAll clears the rest.
 */
#include "engine/audio/OneShotVoices.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

OneShotVoices::OneShotVoices() = default;

OneShotVoices::~OneShotVoices() = default;

void OneShotVoices::Start(AudioBackend& backend, AudioClip& clip, float scale, float gain) {
  // A gain of 0.5 at scale 0.5 starts the voice at 0.25.
  const float voiceGain = gain * scale;
  voices_.push_back({Ref<AudioClip>(clip), 0.0, backend.Start(clip.samples(), 0, false, voiceGain),
                     scale, voiceGain});
}

void OneShotVoices::Advance(double seconds, AudioBackend& backend, float gain) {
  std::erase_if(voices_, [&](Voice& voice) {
    const AudioClip* clip = voice.clip.get();
    voice.time += seconds;
    // A clip that no longer exists ends its sound too, as its length is unknown.
    if (clip == nullptr || voice.time >= clip->length()) {
      if (voice.voice != 0) backend.Stop(voice.voice);
      return true;
    }
    const float now = gain * voice.scale;
    if (now != voice.gain && voice.voice != 0) backend.SetGain(voice.voice, now);
    voice.gain = now;
    return false;
  });
}

void OneShotVoices::StopAll(AudioBackend* backend) {
  // Without a back end the entries are still forgotten.
  if (backend != nullptr) {
    for (const Voice& voice : voices_) {
      if (voice.voice != 0) backend->Stop(voice.voice);
    }
  }
  voices_.clear();
}

}  // namespace engine
