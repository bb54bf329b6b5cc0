/*
 * Plays music, lobby music and effects through audio sources on one persistent object, and applies
 * two mute switches kept in the preferences. Instance creates the service on demand through
 * Initiate, which loads the mixer, its groups and its levels into static fields before applying
 * the switches. The two music channels each keep one source, added on first use. Each effect runs
 * as a routine that takes a source from the queue and gives it back when playback ends.
 */
#include "utility/SimpleAudio.h"

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"

namespace util {

namespace {

// Several groups may match the path; the first one is used, and no match gives null.
engine::AudioMixerGroup* FirstGroup(const engine::AudioMixer& mixer, const char* subPath) {
  const std::vector<engine::AudioMixerGroup*> groups = mixer.FindMatchingGroups(subPath);
  return groups.empty() ? nullptr : groups.front();
}

float ReadLevel(const engine::AudioMixer& mixer, const char* parameter) {
  // Zero decibels means unchanged gain, and it remains the result if the mixer writes no value.
  float decibels = 0.0f;
  mixer.GetFloat(parameter, decibels);
  return decibels;
}

}  // namespace

SimpleAudio& SimpleAudio::Instance() {
  if (SimpleAudio* live = _instance.get()) return *live;
  return Initiate();
}

SimpleAudio& SimpleAudio::Initiate() {
  engine::SceneObject& holder = engine::SceneObject::Create("SimpleAudio");
  SimpleAudio& service = holder.AddComponent<SimpleAudio>();
  engine::World::Get().scenes().KeepAcrossLoads(holder);
  _instance = service;
  // The levels must be read before the switches are applied. In the other order a muted channel
  // would have -80 recorded as its original level, and unmuting would restore silence.
  LoadMixer();
  ApplyMusicState();
  ApplySFXState();
  return service;
}

void SimpleAudio::LoadMixer() {
  engine::DataAsset* asset = engine::World::Get().assets().Find(kMixerResource);
  auto* loaded = dynamic_cast<engine::AudioMixer*>(asset);
  // A warning is given only when an asset exists but has the wrong type. A missing asset is
  // accepted quietly and leads to the same fallback.
  if (asset != nullptr && loaded == nullptr) {
    engine::Log::Warning(std::string("The asset \"") + kMixerResource +
                         "\" is not an audio mixer; muting uses the master volume");
  }
  // The mixer and group references are assigned even when nothing was loaded, so none from an
  // earlier load remain. The level fields keep their old values then, but SetLevels does not use
  // them without a mixer.
  mixer = loaded;
  musicMixerGroup = loaded ? FirstGroup(*loaded, "Music") : nullptr;
  lobbyMixerGroup = loaded ? FirstGroup(*loaded, "LobbyMusic") : nullptr;
  sfxMixerGroup = loaded ? FirstGroup(*loaded, "Sfx") : nullptr;
  voiceMixerGroup = loaded ? FirstGroup(*loaded, "Voice") : nullptr;
  if (loaded == nullptr) return;
  oriVolumeSFX = ReadLevel(*loaded, "Sfx");
  oriVolumeVoice = ReadLevel(*loaded, "Voice");
  oriVolumeMusic = ReadLevel(*loaded, "Music");
  oriVolumeLobby = ReadLevel(*loaded, "LobbyMusic");
}

engine::AudioMixer* SimpleAudio::LiveMixer() {
  return mixer.get();
}

bool SimpleAudio::IsMusicMute() {
  // A missing key counts as not muted, as does any stored value other than 1.
  return engine::Prefs::store().GetInt(PP_IsMusicMute, 0) == 1;
}

void SimpleAudio::SetIsMusicMute(bool muted) {
  // Stored first, because Instance may create the service, and Initiate applies whatever the store
  // holds. The explicit apply afterwards covers a service that already existed.
  engine::Prefs::store().SetInt(PP_IsMusicMute, muted ? 1 : 0);
  Instance();
  ApplyMusicState();
}

bool SimpleAudio::IsSfxMute() {
  return engine::Prefs::store().GetInt(PP_IsSfxMute, 0) == 1;
}

void SimpleAudio::SetIsSfxMute(bool muted) {
  engine::Prefs::store().SetInt(PP_IsSfxMute, muted ? 1 : 0);
  Instance();
  ApplySFXState();
}

// The two given levels matter only when a mixer is live and the channel is not muted. The muted
// level of -80 decibels is an amplitude factor of 0.0001, whereas the listener volume is a plain
// factor of 0 or 1.
void SimpleAudio::SetLevels(bool muted, const char* first, float firstLevel, const char* second,
                            float secondLevel) {
  if (engine::AudioMixer* live = LiveMixer()) {
    live->SetFloat(first, muted ? kMutedDecibels : firstLevel);
    live->SetFloat(second, muted ? kMutedDecibels : secondLevel);
    return;
  }
  engine::AudioListener::SetVolume(muted ? 0.0f : 1.0f);
}

void SimpleAudio::ApplyMusicState() {
  SetLevels(IsMusicMute(), "Music", oriVolumeMusic, "LobbyMusic", oriVolumeLobby);
}

void SimpleAudio::ApplySFXState() {
  SetLevels(IsSfxMute(), "Sfx", oriVolumeSFX, "Voice", oriVolumeVoice);
}

void SimpleAudio::OnStart() {
  ApplyMusicState();
  ApplySFXState();
}

// The output is null when the mixer or the group was not found, and it is passed on as it is.
engine::AudioSource& SimpleAudio::AddPlayer(engine::AudioMixerGroup* output, bool loop) {
  auto& player = sceneObject().AddComponent<engine::AudioSource>();
  player.SetOutputAudioMixerGroup(output);
  player.SetLoop(loop);
  return player;
}

engine::AudioSource& SimpleAudio::MusicPlayer() {
  // If the source has been destroyed the reference yields null, and a fresh one is added in its
  // place.
  if (engine::AudioSource* live = _musicPlayer.get()) return *live;
  engine::AudioSource& player = AddPlayer(musicMixerGroup.get(), false);
  _musicPlayer = player;
  return player;
}

engine::AudioSource& SimpleAudio::LobbyMusicPlayer() {
  if (engine::AudioSource* live = _lobbyMusicPlayer.get()) return *live;
  engine::AudioSource& player = AddPlayer(lobbyMixerGroup.get(), true);
  _lobbyMusicPlayer = player;
  return player;
}

void SimpleAudio::StartMusic(engine::AudioClip* clip, float seconds) {
  engine::AudioSource& player = MusicPlayer();
  player.SetClip(clip);
  player.SetTime(seconds);
  player.Play();
  // Read from the field and not through LobbyMusicPlayer, which would add a source just to stop
  // it.
  engine::AudioSource* lobby = _lobbyMusicPlayer.get();
  if (lobby != nullptr && lobby->isPlaying()) lobby->Stop();
}

void SimpleAudio::PlayMusic(engine::AudioClip* clip) {
  StartMusic(clip, 0.0f);
}

void SimpleAudio::PlayMusicPreview(engine::AudioClip* clip) {
  StartMusic(clip, kPreviewStart);
}

// Unlike StartMusic this leaves the other channel running; a caller who wants lobby music alone
// also calls StopMusic.
void SimpleAudio::PlayLobbyMusic(engine::AudioClip* clip) {
  engine::AudioSource& player = LobbyMusicPlayer();
  player.SetClip(clip);
  player.Play();
}

void SimpleAudio::StopMusic() {
  if (engine::AudioSource* player = _musicPlayer.get()) player->Stop();
}

bool SimpleAudio::IsMusicPlaying() const {
  const engine::AudioSource* player = _musicPlayer.get();
  return player != nullptr && player->isPlaying();
}

bool SimpleAudio::IsMusicPlaying(const engine::AudioClip* clip) const {
  // The first test also proves that the player is live, so it has to come before the dereference.
  return IsMusicPlaying() && _musicPlayer->clip() == clip;
}

float SimpleAudio::GetMusicProgress() const {
  const engine::AudioSource* player = _musicPlayer.get();
  const engine::AudioClip* clip = player != nullptr ? player->clip() : nullptr;
  if (clip == nullptr) return 0.0f;
  // At 30 seconds into a clip of 120 seconds the result is 0.25.
  return player->time() / clip->length();
}

float SimpleAudio::GetMusicPlayTime() const {
  const engine::AudioSource* player = _musicPlayer.get();
  return player != nullptr ? player->time() : 0.0f;
}

void SimpleAudio::PlaySFX(engine::AudioClip* clip, AudioOutput output) {
  if (clip == nullptr) return;
  StartRoutine(PlayEffect(engine::Ref<engine::AudioClip>(clip), output));
}

void SimpleAudio::PlaySFX(std::span<engine::AudioClip* const> clips, AudioOutput output) {
  // Refused before the draw, since an empty list has no index to pick. The chosen clip goes
  // through the single-clip overload, so a null entry plays nothing.
  if (clips.empty()) throw engine::ArgumentError("PlaySFX needs at least one clip to pick from");
  const int index = engine::Random::Range(0, static_cast<int>(clips.size()));
  PlaySFX(clips[static_cast<std::size_t>(index)], output);
}

// Queued sources that have been destroyed are dropped until a live one turns up. A new source is
// not queued here; PlayEffect adds it once its effect ends. Three overlapping effects starting
// from an empty pool thus create three sources, which later effects reuse.
engine::AudioSource& SimpleAudio::TakeEffectPlayer() {
  while (!sources.empty()) {
    if (engine::AudioSource* player = sources.Dequeue().get()) return *player;
  }
  return sceneObject().AddComponent<engine::AudioSource>();
}

engine::Enumerator SimpleAudio::PlayEffect(engine::Ref<engine::AudioClip> clip,
                                           AudioOutput output) {
  // Held as a reference because the source may be destroyed while the routine is suspended between
  // frames.
  engine::Ref<engine::AudioSource> player = TakeEffectPlayer();
  player->SetEnabled(true);
  player->SetClip(clip.get());
  player->SetOutputAudioMixerGroup(output == AudioOutput::Voice ? voiceMixerGroup.get()
                                                                : sfxMixerGroup.get());
  player->Play();
  while (player && player->isPlaying()) co_yield nullptr;
  // The wait ends either when playback stops or when the source is gone. Only a surviving source
  // is returned to the pool, with its clip removed and disabled until the next effect enables it.
  engine::AudioSource* done = player.get();
  if (done == nullptr) co_return;
  done->SetClip(nullptr);
  done->SetEnabled(false);
  sources.Enqueue(player);
}

}  // namespace util
