/*
 * Decodes a sound file in one pass while holding the shared mixer output, and copies the result
 * into the caller's vector. The hold is taken before decoding because the mixer library converts
 * to the format of the open output.
 */
#include "engine/audio/AudioFileDecoder.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "engine/audio/MixerDevice.h"

namespace engine {

namespace {

// The output must already be open. On failure `samples` is left as it was.
bool Decode(const std::filesystem::path& path, std::vector<AudioSample>& samples,
            std::string& error) {
  SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "rb");
  if (file == nullptr) {
    error = "Cannot open the sound file " + path.string() + ": " + SDL_GetError();
    return false;
  }
  // The file is closed here: the mixer library leaves it open on some failures.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
  SDL_RWclose(file);
  if (chunk == nullptr) {
    error = "Cannot read the sound file " + path.string() + ": " + Mix_GetError();
    return false;
  }
  // A frame is 4 bytes, so a 10-byte chunk gives 2 frames: 4 samples, 8 bytes copied, the partial
  // frame dropped.
  const std::size_t frameBytes = sizeof(AudioSample) * kAudioChannels;
  const std::size_t frames = chunk->alen / frameBytes;
  samples.resize(frames * kAudioChannels);
  if (frames > 0) std::memcpy(samples.data(), chunk->abuf, frames * frameBytes);
  Mix_FreeChunk(chunk);
  return true;
}

}  // namespace

bool DecodeAudioFile(const std::filesystem::path& path, std::vector<AudioSample>& samples,
                     std::string& error) {
  std::string reason;
  if (!MixerDevice::Acquire("dummy", reason)) {
    error = "Cannot decode the sound file " + path.string() + ": " + reason;
    return false;
  }
  // Kept in a variable so the hold is released on failure too.
  const bool decoded = Decode(path, samples, error);
  MixerDevice::Release();
  return decoded;
}

}  // namespace engine
