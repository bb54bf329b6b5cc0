/*
 * Holds a sound in one of two forms: settings that are rendered on demand, or samples given up
 * front. Whether synthesis_ is set tells the two apart. For a synthesised clip samples_ is only a
 * cache: samples() fills it, and Edit, which every setter goes through, drops it.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/audio/AudioFileDecoder.h"
#include "engine/core/Errors.h"

namespace engine {

AudioClip::~AudioClip() = default;

std::unique_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path,
                                               std::string& error) {
  std::vector<AudioSample> samples;
  if (!DecodeAudioFile(path, samples, error)) return nullptr;
  // Caught here so that an empty file gives a null result with a message, where FromSamples would
  // throw.
  if (samples.empty()) {
    error = "The sound file " + path.string() + " holds no samples";
    return nullptr;
  }
  return FromSamples(path.stem().string(), std::move(samples));
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name,
                                                  std::vector<AudioSample> samples) {
  // A frame is one sample per channel: with two channels, 7 samples would leave half a frame and
  // are refused.
  if (samples.empty() || samples.size() % kAudioChannels != 0) {
    throw ArgumentError("A clip needs whole frames of " + std::to_string(kAudioChannels) +
                        " samples, not " + std::to_string(samples.size()) + " samples");
  }
  auto clip = MakeObject<AudioClip>();
  clip->SetName(std::move(name));
  // Clearing the settings marks the clip as holding samples. samples_ must then be set, because
  // samples() would have no settings to render from.
  clip->synthesis_.reset();
  clip->samples_ = std::make_shared<const std::vector<AudioSample>>(std::move(samples));
  return clip;
}

float AudioClip::length() const {
  return static_cast<float>(sampleCount()) / kAudioSampleRate;
}

int AudioClip::sampleCount() const {
  // Worked out from the length, so asking for the count or the length does not render anything. At
  // a rate of 1000, 0.25 seconds would give 250.
  if (synthesis_) return static_cast<int>(std::lround(synthesis_->length * kAudioSampleRate));
  // Counts frames, not single values: 8 stored values in two channels would be 4.
  return static_cast<int>(samples_->size() / kAudioChannels);
}

const AudioClip::Samples& AudioClip::samples() const {
  // Renders on the first request and again after an edit; other calls share the same buffer.
  if (!samples_)
    samples_ = std::make_shared<const std::vector<AudioSample>>(Synthesize(*synthesis_));
  return samples_;
}

const SynthesisSettings& AudioClip::synthesis() const {
  if (!synthesis_) throw InvalidOperationError("The clip \"" + name() + "\" is not synthesised");
  return *synthesis_;
}

SynthesisSettings& AudioClip::Edit() {
  if (!synthesis_) {
    throw InvalidOperationError("The clip \"" + name() +
                                "\" holds samples; it has no synthesis settings");
  }
  // Only this clip's reference is dropped. A voice still playing the old buffer keeps it alive,
  // and the next samples() call renders a new one.
  samples_.reset();
  return *synthesis_;
}

void AudioClip::SetWaveform(Waveform waveform) {
  Edit().waveform = waveform;
}

void AudioClip::SetToneFrequency(float hertz) {
  // The check runs before Edit, so a value it throws on leaves both the settings and the cached
  // samples as they were. The other range-checked setters keep this order.
  CheckedToneFrequency(hertz);
  Edit().frequency = hertz;
}

void AudioClip::SetLength(float seconds) {
  CheckedClipLength(seconds);
  Edit().length = seconds;
}

void AudioClip::SetVolume(float volume) {
  CheckedUnitLevel("volume", volume);
  Edit().volume = volume;
}

void AudioClip::SetAttack(float seconds) {
  CheckedEnvelopeTime("attack", seconds);
  Edit().attack = seconds;
}

void AudioClip::SetDecay(float seconds) {
  CheckedEnvelopeTime("decay", seconds);
  Edit().decay = seconds;
}

void AudioClip::SetSustain(float level) {
  CheckedUnitLevel("sustain", level);
  Edit().sustain = level;
}

void AudioClip::SetRelease(float seconds) {
  CheckedEnvelopeTime("release", seconds);
  Edit().release = seconds;
}

void AudioClip::SetSeed(std::uint32_t seed) {
  // Every 32-bit seed is accepted. Even setting the same value again drops the cache.
  Edit().seed = seed;
}

}  // namespace engine
