#pragma once

#include <string>

#include "engine/audio/OneShotVoices.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioBackend;
class AudioClip;
class AudioMixer;
class AudioMixerGroup;

// Plays one clip at a time into a mixer group (or straight to the output). Its position
// follows the audio clock (AudioSystem): a clip that is not looping stops at its end, on a
// device or silent. Disabling the player or deactivating its object stops it; a player that
// is not active and enabled refuses to play, with a warning.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  void OnEnabled() override;
  void OnDisabled() override;

  AudioClip* clip() const;
  // Stops its own clip (one-shot sounds play on); the position goes back to 0.
  void SetClip(AudioClip* clip);

  // Starts at `time`, or from the start after a stop or the clip's end. Playing again
  // restarts at the current position.
  void Play();
  // Ends the player's clip and its one-shot sounds.
  void Stop();
  // Whether its own clip plays (one-shot sounds aside).
  bool isPlaying() const { return playing_; }
  // Plays `clip` once from its start beside the player's own clip, at the player's gain times
  // `volumeScale` (0 to 1); refused like Play, and ArgumentError for a scale that is no number.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
  std::size_t oneShotCount() const { return oneShots_.size(); }

  // Seconds into the clip. Kept between 0 and the clip's length; ArgumentError for a value
  // that is not finite. While playing, the sound moves there.
  float time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);

  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  // 0 to 1; ArgumentError for a value that is not a number.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // The group it plays into; nullptr plays to the output at the master volume alone.
  AudioMixerGroup* outputAudioMixerGroup() const;
  void SetOutputAudioMixerGroup(AudioMixerGroup* group);
  // Plays each time it is enabled.
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Content names the output as a mixer and a group path in it; ArgumentError when the mixer
  // has no such group.
  AudioMixer* mixer() const;
  void SetMixer(AudioMixer* mixer);
  const std::string& outputGroup() const { return outputGroup_; }
  void SetOutputGroup(std::string path);

  // The linear gain it plays at now: master volume, group levels and its own volume.
  float gain() const;

 private:
  friend class AudioSystem;

  // Moves the clip and the one-shot sounds on by `seconds`; false once nothing plays.
  bool Advance(double seconds, AudioBackend& backend);
  void AdvanceClip(double seconds, AudioBackend& backend);
  bool CanPlay() const;
  void StartVoice(AudioBackend& backend);
  void StartVoice(AudioBackend& backend, int frame);
  void StopVoice();
  void StopClip();
  void ResolveOutput();

  OneShotVoices oneShots_;
  Ref<AudioClip> clip_;
  Ref<AudioMixerGroup> output_;
  Ref<AudioMixer> mixer_;
  std::string outputGroup_;
  double time_ = 0.0;
  float volume_ = 1.0f;
  float voiceGain_ = -1.0f;
  int voice_ = 0;
  bool voiceLoops_ = false;
  bool loop_ = false;
  bool playOnAwake_ = false;
  bool playing_ = false;
  bool listed_ = false;  // in the audio system's list of players
};

}  // namespace engine
