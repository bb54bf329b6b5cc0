#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/Waveform.h"

namespace engine {

// What a synthesised clip is made from: an oscillator (or noise) shaped by an envelope.
// Times are in seconds. The envelope rises over `attack` to full level, falls over `decay` to
// the `sustain` level and fades to nothing over the last `release` seconds of the clip.
struct SynthesisSettings {
  Waveform waveform = Waveform::Sine;
  float frequency = 440.0f;  // Hz; noise ignores it
  float length = 0.25f;
  float volume = 0.5f;  // 0 to 1
  float attack = 0.01f;
  float decay = 0.05f;
  float sustain = 0.7f;  // 0 to 1
  float release = 0.05f;
  std::uint32_t seed = 1;  // of the noise
};

inline constexpr float kMaximumSynthesisLength = 60.0f;
// One frame: the shortest clip there is.
inline constexpr float kMinimumSynthesisLength = 1.0f / kAudioSampleRate;
inline constexpr float kMaximumToneFrequency = 20000.0f;

// Each check raises ArgumentError naming the setting and the allowed range.
float CheckedToneFrequency(float hertz);
float CheckedClipLength(float seconds);
float CheckedUnitLevel(const char* setting, float level);
float CheckedEnvelopeTime(const char* setting, float seconds);

// The envelope's level at `seconds` into the clip, 0 to 1.
float EnvelopeLevel(const SynthesisSettings& settings, float seconds);
// The clip's frames in the audio format (AudioFormat.h); the same settings give the same
// samples.
std::vector<AudioSample> Synthesize(const SynthesisSettings& settings);

}  // namespace engine
