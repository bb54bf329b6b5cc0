#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/SynthesisSettings.h"

namespace engine {

// A sound: frames in the audio format (AudioFormat.h). A clip from content is synthesised from
// its settings (made on first use, again after a setting changes); one from a file or from
// samples holds them as given and refuses synthesis settings. Copies share the samples.
class AudioClip : public DataAsset {
 public:
  using Samples = std::shared_ptr<const std::vector<AudioSample>>;

  AudioClip() = default;
  AudioClip(const AudioClip&) = default;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip() override;

  // A WAV or OGG file decoded through the mixer library; the error says what went wrong.
  static std::unique_ptr<AudioClip> LoadFile(const std::filesystem::path& path, std::string& error);
  // Interleaved frames in the audio format; ArgumentError for a partial frame or no frames.
  static std::unique_ptr<AudioClip> FromSamples(std::string name, std::vector<AudioSample> samples);

  // Seconds.
  float length() const;
  int sampleCount() const;  // frames
  static int frequency() { return kAudioSampleRate; }
  static int channels() { return kAudioChannels; }
  const Samples& samples() const;
  bool synthesized() const { return synthesis_.has_value(); }

  // Synthesis settings; each setter checks its value (ArgumentError) and, on a clip of
  // samples, raises InvalidOperationError.
  const SynthesisSettings& synthesis() const;
  void SetWaveform(Waveform waveform);
  void SetToneFrequency(float hertz);
  void SetLength(float seconds);
  void SetVolume(float volume);
  void SetAttack(float seconds);
  void SetDecay(float seconds);
  void SetSustain(float level);
  void SetRelease(float seconds);
  void SetSeed(std::uint32_t seed);

 private:
  SynthesisSettings& Edit();

  std::optional<SynthesisSettings> synthesis_ = SynthesisSettings{};
  mutable Samples samples_;
};

}  // namespace engine
