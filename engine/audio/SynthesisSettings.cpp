/*
 * Checks synthesis settings and renders them to samples. The Checked functions return their
 * argument unchanged or throw, so a setter can assign their result directly. Synthesize works
 * frame by frame: it takes an oscillator or noise value, scales it by EnvelopeLevel and the
 * volume, and writes the result to every channel. It does no checking itself and relies on
 * settings that are already in range.
 */
#include "engine/audio/SynthesisSettings.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Errors.h"

namespace engine {

namespace {

[[noreturn]] void Refuse(const char* setting, float value, const char* range) {
  throw ArgumentError(std::string("A clip's ") + setting + " must be " + range + ", not " +
                      std::to_string(value));
}

// One oscillator period's value at `phase` (0 to 1), -1 to 1.
float Oscillator(Waveform waveform, double phase) {
  // Triangle and sawtooth start at -1, not 0: the triangle goes from -1 at phase 0 through 0 at
  // 0.25 to 1 at 0.5 and back. Noise has no period and is drawn from NoiseSource instead.
  switch (waveform) {
    case Waveform::Sine:
      return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case Waveform::Square:
      return phase < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle:
      return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Waveform::Sawtooth:
      return static_cast<float>(2.0 * phase - 1.0);
    case Waveform::Noise:
      break;
  }
  return 0.0f;
}

// A small deterministic generator, so a seed always gives the same noise.
class NoiseSource {
 public:
  // The shifts and xors in Next would keep a state of 0 at 0 for good, so seed 0 is replaced by a
  // fixed non-zero one.
  explicit NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit state onto -1 to 1. Seed 1 first gives state 270369, which becomes about
    // -0.99987.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

}  // namespace

float CheckedToneFrequency(float hertz) {
  // Written as a negated range test so that NaN, which fails every comparison, is refused as well.
  if (!(hertz > 0.0f && hertz <= kMaximumToneFrequency)) {
    Refuse("frequency", hertz, "above 0 and at most 20000 Hz");
  }
  return hertz;
}

float CheckedClipLength(float seconds) {
  // A length that rounds to no frame would make a clip of length 0, whose clock never ends.
  if (!(seconds >= kMinimumSynthesisLength && seconds <= kMaximumSynthesisLength)) {
    Refuse("length", seconds, "at least one frame (1/44100 s) and at most 60 seconds");
  }
  return seconds;
}

float CheckedUnitLevel(const char* setting, float level) {
  if (!(level >= 0.0f && level <= 1.0f)) Refuse(setting, level, "between 0 and 1");
  return level;
}

float CheckedEnvelopeTime(const char* setting, float seconds) {
  if (!(seconds >= 0.0f && seconds <= kMaximumSynthesisLength)) {
    Refuse(setting, seconds, "between 0 and 60 seconds");
  }
  return seconds;
}

float EnvelopeLevel(const SynthesisSettings& s, float seconds) {
  if (seconds < 0.0f || seconds >= s.length) return 0.0f;
  float level = s.sustain;
  if (seconds < s.attack) {
    level = seconds / s.attack;
  } else if (seconds < s.attack + s.decay) {
    level = 1.0f - (1.0f - s.sustain) * (seconds - s.attack) / s.decay;
  }
  const float left = s.length - seconds;
  // The release multiplies the level instead of replacing it, so it also fades a clip too short to
  // finish its attack or decay.
  if (left < s.release) level *= left / s.release;
  return level;
}

std::vector<AudioSample> Synthesize(const SynthesisSettings& s) {
  const auto frames = static_cast<std::size_t>(std::lround(s.length * kAudioSampleRate));
  std::vector<AudioSample> samples(frames * kAudioChannels);
  NoiseSource noise(s.seed);
  const double step = static_cast<double>(s.frequency) / kAudioSampleRate;
  for (std::size_t i = 0; i < frames; ++i) {
    // Computed from the frame index, not summed step by step, so rounding errors do not build up
    // over a long clip.
    const double phase = std::fmod(step * static_cast<double>(i), 1.0);
    const float wave = s.waveform == Waveform::Noise ? noise.Next() : Oscillator(s.waveform, phase);
    const float t = static_cast<float>(i) / kAudioSampleRate;
    const float value = std::clamp(wave * EnvelopeLevel(s, t) * s.volume, -1.0f, 1.0f);
    const auto sample = static_cast<AudioSample>(std::lround(value * 32767.0f));
    for (int c = 0; c < kAudioChannels; ++c) samples[i * kAudioChannels + c] = sample;
  }
  return samples;
}

}  // namespace engine
