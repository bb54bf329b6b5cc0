#include "engine/audio/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioFormat.h"

namespace engine {

namespace {

int holders = 0;

// Opens the audio subsystem and the mixer; undoes what it did when a step fails.
bool OpenOutput(const char* driver, std::string& error) {
  if (driver != nullptr) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  const bool subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver != nullptr) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!subsystem) {
    error = SDL_GetError();
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudioDevice(kAudioSampleRate, AUDIO_S16SYS, kAudioChannels, 1024, nullptr, 0) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

bool MixerDevice::Acquire(const char* driver, std::string& error) {
  if (holders == 0 && !OpenOutput(driver, error)) return false;
  ++holders;
  return true;
}

void MixerDevice::Release() {
  if (holders == 0 || --holders > 0) return;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerDevice::open() {
  return holders > 0;
}

}  // namespace engine
