#pragma once

#include <span>

#include "engine/core/Ref.h"
#include "engine/routine/Enumerator.h"
#include "engine/scene/Component.h"
#include "utility/AudioOutput.h"
#include "utility/RingQueue.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

namespace util {

// The one audio service of the process, on the object "SimpleAudio": a music channel, a
// looping lobby-music channel and pooled one-shot effect players, routed through the mixer
// at "SimpleAudio/Mixer". Two persisted switches mute music and effects; without a mixer
// they drive the master listener volume. Main thread only.
class SimpleAudio : public engine::Component {
 public:
  static constexpr const char* PP_IsMusicMute = "IsMusicMute";
  static constexpr const char* PP_IsSfxMute = "PP_IsSfxMute";
  static constexpr const char* kMixerResource = "SimpleAudio/Mixer";
  static constexpr float kMutedDecibels = -80.0f;
  static constexpr float kPreviewStart = 10.0f;

  // The service, made by Initiate on first use in the current World.
  static SimpleAudio& Instance();

  // Read from the store on every call; a set stores 1 or 0 and applies the state at once.
  static bool IsMusicMute();
  static void SetIsMusicMute(bool muted);
  static bool IsSfxMute();
  static void SetIsSfxMute(bool muted);

  static void ApplyMusicState();
  static void ApplySFXState();

  void PlayMusic(engine::AudioClip* clip);
  // Like PlayMusic, from ten seconds into the clip.
  void PlayMusicPreview(engine::AudioClip* clip);
  void PlayLobbyMusic(engine::AudioClip* clip);
  void StopMusic();
  bool IsMusicPlaying() const;
  bool IsMusicPlaying(const engine::AudioClip* clip) const;
  // Play position over the clip's length; 0 while the music channel has no clip.
  float GetMusicProgress() const;
  float GetMusicPlayTime() const;

  // Plays the clip once on an idle effect player; a null clip is ignored.
  void PlaySFX(engine::AudioClip* clip, AudioOutput output);
  // One of the clips, picked uniformly; ArgumentError for an empty list.
  void PlaySFX(std::span<engine::AudioClip* const> clips, AudioOutput output);

  void OnStart() override;

 private:
  static SimpleAudio& Initiate();
  static void LoadMixer();
  static engine::AudioMixer* LiveMixer();
  static void SetLevels(bool muted, const char* first, float firstLevel, const char* second,
                        float secondLevel);

  engine::AudioSource& MusicPlayer();
  engine::AudioSource& LobbyMusicPlayer();
  engine::AudioSource& AddPlayer(engine::AudioMixerGroup* output, bool loop);
  engine::AudioSource& TakeEffectPlayer();
  void StartMusic(engine::AudioClip* clip, float seconds);
  engine::Enumerator PlayEffect(engine::Ref<engine::AudioClip> clip, AudioOutput output);

  static inline engine::Ref<SimpleAudio> _instance;
  static inline engine::Ref<engine::AudioMixer> mixer;
  static inline engine::Ref<engine::AudioMixerGroup> musicMixerGroup;
  static inline engine::Ref<engine::AudioMixerGroup> lobbyMixerGroup;
  static inline engine::Ref<engine::AudioMixerGroup> sfxMixerGroup;
  static inline engine::Ref<engine::AudioMixerGroup> voiceMixerGroup;
  static inline float oriVolumeSFX = 0.0f;
  static inline float oriVolumeVoice = 0.0f;
  static inline float oriVolumeMusic = 0.0f;
  static inline float oriVolumeLobby = 0.0f;

  RingQueue<engine::Ref<engine::AudioSource>> sources;
  engine::Ref<engine::AudioSource> _musicPlayer;
  engine::Ref<engine::AudioSource> _lobbyMusicPlayer;
};

}  // namespace util
