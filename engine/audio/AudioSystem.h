#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;

// The audio clock and the back end of a World. Players advance in the input phase, right
// after the frame's clock: everything the frame does then sees one settled state (a clip that
// ran out during the last frame's real time has stopped), as a device that played through
// that time would show it. The clock is unscaled time, as sound plays on while the game's time
// scale is 0.
class AudioSystem final : public IFrameSystem {
 public:
  // The device back end when devices are wanted and one opens, else the silent one.
  AudioSystem();
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Whether new audio systems try a device (false by default: headless and tests are
  // silent). The program turns it on with a screen.
  static void SetUseDevice(bool useDevice);
  static bool useDevice();

  AudioBackend& backend() { return *backend_; }

  void OnInput() override;

 private:
  friend class AudioSource;

  void Listen(AudioSource& source);

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Ref<AudioSource>> playing_;
};

}  // namespace engine
