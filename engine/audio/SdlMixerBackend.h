#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays voices on the mixer library's channels, one channel each; the channels grow as needed.
class SdlMixerBackend final : public AudioBackend {
 public:
  // Opens the device on `driver` (nullptr: the platform's choice); nullptr with the reason
  // when no device opens.
  static std::unique_ptr<SdlMixerBackend> Open(const char* driver, std::string& error);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  std::string name() const override;
  int Start(const Samples& samples, int startFrame, bool loop, float gain) override;
  void Stop(int voice) override;
  void SetGain(int voice, float gain) override;

  // Channels the mixer library reports playing (tests and tools).
  int playingChannels() const;

 private:
  struct Impl;
  explicit SdlMixerBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
