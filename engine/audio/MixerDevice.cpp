#include "engine/audio/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>

#include <cstdlib>
#include <optional>

#include "engine/audio/AudioFormat.h"

namespace engine {

namespace {

int holders = 0;

// Opens the audio subsystem on `driver` by the variable SDL reads, put back afterwards (a hint
// would stay allocated until SDL quits).
bool InitAudio(const char* driver) {
  if (driver == nullptr) return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  const char* old = std::getenv("SDL_AUDIODRIVER");
  const std::optional<std::string> saved =
      old != nullptr ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("SDL_AUDIODRIVER", driver, 1);
  const bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (saved) {
    ::setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
  } else {
    ::unsetenv("SDL_AUDIODRIVER");
  }
  return ok;
}

// Opens the audio subsystem and the mixer; undoes what it did when a step fails.
bool OpenOutput(const char* driver, std::string& error) {
  if (!InitAudio(driver)) {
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
