/*
 * Plays a clip and one-shot sounds through the audio system's back end while keeping its own
 * clock. Play starts a voice and registers the player with AudioSystem, which then calls Advance
 * until it returns false. The position in time_ decides when a clip ends or wraps; the voice is
 * only what is heard, and is replaced when the position or looping changes. A voice_ of 0 means
 * there is none.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Finds the back end without creating one, so stopping or destroying a player never brings an
// audio system into being. Null without a World or an audio system.
AudioBackend* RunningBackend() {
  World* world = World::Current();
  AudioSystem* system = world != nullptr ? world->FindSystem<AudioSystem>() : nullptr;
  return system != nullptr ? &system->backend() : nullptr;
}

}  // namespace

// Copies the settings only. The position, voice, one-shots and listed_ keep their defaults, so the
// copy is idle and can be registered for itself.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      output_(other.output_),
      mixer_(other.mixer_),
      outputGroup_(other.outputGroup_),
      volume_(other.volume_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() {
  StopVoice();
  oneShots_.StopAll(RunningBackend());
}

void AudioSource::OnEnabled() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisabled() {
  Stop();
}

AudioClip* AudioSource::clip() const {
  return clip_.get();
}

void AudioSource::SetClip(AudioClip* clip) {
  StopClip();
  clip_ = clip;
}

bool AudioSource::CanPlay() const {
  if (isActiveAndEnabled()) return true;
  Log::Warning("The audio player on \"" + name() + "\" is not active and enabled: it cannot play",
               this);
  return false;
}

void AudioSource::Play() {
  if (!CanPlay()) return;
  AudioClip* clip = clip_.get();
  if (clip == nullptr) {
    Log::Warning("The audio player on \"" + name() + "\" has no clip to play", this);
    return;
  }
  // A position set to the very end would leave nothing to play, so it wraps to the start.
  if (time_ >= clip->length()) time_ = 0.0;
  AudioSystem& system = World::Get().GetOrAddSystem<AudioSystem>();
  // StartVoice overwrites voice_, so the old voice has to be stopped while its number is still
  // known.
  StopVoice();
  playing_ = true;
  StartVoice(system.backend());
  system.Listen(*this);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (std::isnan(volumeScale))
    throw ArgumentError("A one-shot's volume scale takes a number, not NaN");
  if (clip == nullptr || !CanPlay()) return;
  AudioSystem& system = World::Get().GetOrAddSystem<AudioSystem>();
  // The scale is fixed for the life of the sound, while gain() is passed again on each Advance.
  oneShots_.Start(system.backend(), *clip, std::clamp(volumeScale, 0.0f, 1.0f), gain());
  system.Listen(*this);
}

void AudioSource::Stop() {
  StopClip();
  oneShots_.StopAll(RunningBackend());
}

void AudioSource::StopClip() {
  StopVoice();
  playing_ = false;
  time_ = 0.0;
}

void AudioSource::SetTime(float seconds) {
  if (!std::isfinite(seconds)) {
    throw ArgumentError("A player's time takes a finite number of seconds, not " +
                        std::to_string(seconds));
  }
  const AudioClip* clip = clip_.get();
  const double length = clip != nullptr ? clip->length() : 0.0;
  time_ = std::clamp(static_cast<double>(seconds), 0.0, length);
  // A player that is not playing just keeps the position for the next Play.
  if (!playing_) return;
  AudioBackend* backend = RunningBackend();
  StopVoice();
  if (backend != nullptr) StartVoice(*backend);
}

void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  loop_ = loop;
  AudioBackend* backend = RunningBackend();
  if (!playing_ || backend == nullptr) return;
  // Looping is given to the back end when a voice starts, so the change needs a new voice at the
  // current position.
  StopVoice();
  StartVoice(*backend);
}

void AudioSource::SetVolume(float volume) {
  if (std::isnan(volume))
    throw ArgumentError("A player's volume takes a number from 0 to 1, not NaN");
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

AudioMixerGroup* AudioSource::outputAudioMixerGroup() const {
  return output_.get();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
  output_ = group;
  // The mixer and path follow the group, so a later SetMixer or SetOutputGroup resolves against
  // matching values.
  mixer_ = group != nullptr ? &group->audioMixer() : nullptr;
  outputGroup_ = group != nullptr ? group->path() : std::string();
}

AudioMixer* AudioSource::mixer() const {
  return mixer_.get();
}

void AudioSource::SetMixer(AudioMixer* mixer) {
  mixer_ = mixer;
  ResolveOutput();
}

void AudioSource::SetOutputGroup(std::string path) {
  outputGroup_ = std::move(path);
  ResolveOutput();
}

void AudioSource::ResolveOutput() {
  AudioMixer* mixer = mixer_.get();
  // With only one of the two known there is no output yet and no error, so content may set the
  // mixer and the path in either order.
  if (mixer == nullptr || outputGroup_.empty()) {
    output_ = nullptr;
    return;
  }
  const auto groups = mixer->FindMatchingGroups(outputGroup_);
  if (groups.empty()) {
    throw ArgumentError("The mixer \"" + mixer->name() + "\" has no group \"" + outputGroup_ +
                        "\"");
  }
  // Several groups can end in the same sub-path; the first declared wins.
  output_ = groups.front();
}

float AudioSource::gain() const {
  const AudioMixerGroup* group = output_.get();
  return AudioListener::volume() * (group != nullptr ? group->gain() : 1.0f) * volume_;
}

bool AudioSource::Advance(double seconds, AudioBackend& backend) {
  if (!oneShots_.empty()) oneShots_.Advance(seconds, backend, gain());
  if (playing_) AdvanceClip(seconds, backend);
  // False makes AudioSystem drop the player from its list, so one-shots keep it there after the
  // clip has ended.
  return playing_ || !oneShots_.empty();
}

void AudioSource::AdvanceClip(double seconds, AudioBackend& backend) {
  const AudioClip* clip = clip_.get();
  if (clip == nullptr) {
    StopClip();
    return;
  }
  const double length = clip->length();
  time_ += seconds;
  if (time_ >= length) {
    if (!loop_) {
      StopClip();
      return;
    }
    // The overshoot is kept: at 4.5 s in a 2 s clip the position becomes 0.5 s.
    time_ = std::fmod(time_, length);
    if (!voiceLoops_) {
      // The device loops from the start without a gap; it trails the clock by under a frame.
      StopVoice();
      StartVoice(backend, 0);
    }
  }
  const float now = gain();
  // The back end is called only when the gain differs from the last one, which picks up changes to
  // the master, group or own volume.
  if (now != voiceGain_ && voice_ != 0) backend.SetGain(voice_, now);
  voiceGain_ = now;
}

void AudioSource::StartVoice(AudioBackend& backend) {
  const AudioClip* clip = clip_.get();
  // Seconds become a frame index, rounded down: 1.5 s is frame 66150 at 44100 Hz.
  if (clip != nullptr) StartVoice(backend, static_cast<int>(time_ * clip->frequency()));
}

void AudioSource::StartVoice(AudioBackend& backend, int frame) {
  const AudioClip* clip = clip_.get();
  if (clip == nullptr) return;
  // A voice that starts part-way plays to the end once; the clock starts it again looping.
  voiceLoops_ = loop_ && frame == 0;
  voiceGain_ = gain();
  voice_ = backend.Start(clip->samples(), frame, voiceLoops_, voiceGain_);
}

void AudioSource::StopVoice() {
  if (voice_ == 0) return;
  if (AudioBackend* backend = RunningBackend()) backend->Stop(voice_);
  voice_ = 0;
}

}  // namespace engine
