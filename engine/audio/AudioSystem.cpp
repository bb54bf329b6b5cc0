/*
 * Chooses a back end and advances the registered players once per input phase. Players enter the
 * list through Listen and leave when Advance reports that nothing plays or when they are gone;
 * listed_ on the player mirrors its membership.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Read when a system is constructed, so a change does not affect one that already exists.
bool deviceWanted = false;

std::unique_ptr<AudioBackend> ChooseBackend() {
  if (!deviceWanted) return std::make_unique<SilentAudioBackend>();
  std::string error;
  if (auto device = SdlMixerBackend::Open(nullptr, error)) return device;
  Log::Warning("No audio device opens (" + error + "): the game plays silently");
  return std::make_unique<SilentAudioBackend>();
}

}  // namespace

AudioSystem::AudioSystem() : AudioSystem(ChooseBackend()) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  // Ensures backend_ is never null, as backend() dereferences it unchecked.
  if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
  playing_.reserve(32);
}

AudioSystem::~AudioSystem() {
  for (const Ref<AudioSource>& source : playing_) {
    if (AudioSource* alive = source.get()) {
      // Done while the back end still exists. Clearing voice_ keeps a surviving player from later
      // stopping that number on another back end.
      if (alive->voice_ != 0) backend_->Stop(alive->voice_);
      alive->voice_ = 0;
      alive->playing_ = false;
      alive->listed_ = false;
    }
  }
}

void AudioSystem::SetUseDevice(bool useDevice) {
  deviceWanted = useDevice;
}

bool AudioSystem::useDevice() {
  return deviceWanted;
}

void AudioSystem::Listen(AudioSource& source) {
  if (source.listed_) return;
  source.listed_ = true;
  playing_.emplace_back(&source);
}

void AudioSystem::OnInput() {
  const double seconds = World::Get().clock().unscaledDeltaTime();
  std::erase_if(playing_, [&](const Ref<AudioSource>& source) {
    AudioSource* alive = source.get();
    if (alive == nullptr) return true;
    if (alive->Advance(seconds, *backend_)) return false;
    // Cleared on removal, or Listen would ignore the player's next Play.
    alive->listed_ = false;
    return true;
  });
}

}  // namespace engine
