/*
 * Plays sample buffers through SDL_mixer, with a table of slots that mirrors the library's
 * channels. Start takes a free slot, wraps the caller's samples in a chunk without copying them
 * and returns the slot's number plus one, so 0 can mean failure. A slot stays taken after its
 * sound has run out, until Stop frees it, so a voice number is not reused before then. Open
 * acquires the shared device and the destructor releases it.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/MixerDevice.h"

namespace engine {

namespace {

// Must not be 0, because FreeChannel grows the table by doubling it.
constexpr int kFirstChannels = 16;

// Maps gain onto the library's 0 to 128 scale, so 0.5 gives 64. The clamp matters below 0 too, as
// Mix_Volume takes a negative volume as a query and changes nothing.
int MixerVolume(float gain) {
  return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// Channel i plays voice i + 1. A chunk points into its samples, which the voice keeps alive.
struct SdlMixerBackend::Impl {
  struct Voice {
    Samples samples;
    Mix_Chunk* chunk = nullptr;
  };
  std::vector<Voice> voices;

  // Returns the lowest free slot. With all 16 taken the table grows to 32 and slot 16 is returned.
  // Growing moves the slots, so a pointer from Find must not be kept across this call.
  int FreeChannel() {
    for (std::size_t i = 0; i < voices.size(); ++i) {
      if (voices[i].chunk == nullptr) return static_cast<int>(i);
    }
    const int first = static_cast<int>(voices.size());
    voices.resize(voices.size() * 2);
    Mix_AllocateChannels(static_cast<int>(voices.size()));
    return first;
  }

  Voice* Find(int voice) {
    if (voice < 1 || voice > static_cast<int>(voices.size())) return nullptr;
    Voice& found = voices[static_cast<std::size_t>(voice - 1)];
    return found.chunk != nullptr ? &found : nullptr;
  }
};

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(const char* driver, std::string& error) {
  if (!MixerDevice::Acquire(driver, error)) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->voices.resize(kFirstChannels);
  Mix_AllocateChannels(kFirstChannels);
  // The constructor is private, so std::make_unique cannot be used here.
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(std::move(impl)));
}

SdlMixerBackend::SdlMixerBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlMixerBackend::~SdlMixerBackend() {
  // Channels are halted before their chunks are freed, and the samples go last, when impl_ is
  // destroyed after this body.
  Mix_HaltChannel(-1);
  for (Impl::Voice& voice : impl_->voices) {
    if (voice.chunk != nullptr) Mix_FreeChunk(voice.chunk);
  }
  Mix_AllocateChannels(0);
  MixerDevice::Release();
}

std::string SdlMixerBackend::name() const {
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::string("mixer on ") + (driver != nullptr ? driver : "?");
}

int SdlMixerBackend::Start(const Samples& samples, int startFrame, bool loop, float gain) {
  if (!samples) return 0;
  // Samples are interleaved, so a frame index is multiplied by the channel count; with two
  // channels frame 100 starts at sample 200. A start at or past the end yields no voice.
  const std::size_t offset = static_cast<std::size_t>(std::max(startFrame, 0)) * kAudioChannels;
  if (offset >= samples->size()) return 0;
  const int channel = impl_->FreeChannel();
  auto* bytes = reinterpret_cast<Uint8*>(const_cast<AudioSample*>(samples->data() + offset));
  const auto length = static_cast<Uint32>((samples->size() - offset) * sizeof(AudioSample));
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, length);
  if (chunk == nullptr) return 0;
  // Set before playing, so the sound does not begin at the volume left by the channel's previous
  // voice.
  Mix_Volume(channel, MixerVolume(gain));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Mix_FreeChunk(chunk);
    return 0;
  }
  // The slot is filled only once playback has started, so the failure returns above leave it free.
  impl_->voices[static_cast<std::size_t>(channel)] = Impl::Voice{samples, chunk};
  return channel + 1;
}

void SdlMixerBackend::Stop(int voice) {
  Impl::Voice* found = impl_->Find(voice);
  if (found == nullptr) return;
  // The channel must stop reading before the chunk is freed and the slot lets go of its samples.
  Mix_HaltChannel(voice - 1);
  Mix_FreeChunk(found->chunk);
  *found = Impl::Voice{};
}

void SdlMixerBackend::SetGain(int voice, float gain) {
  if (impl_->Find(voice) != nullptr) Mix_Volume(voice - 1, MixerVolume(gain));
}

int SdlMixerBackend::playingChannels() const {
  return Mix_Playing(-1);
}

}  // namespace engine
