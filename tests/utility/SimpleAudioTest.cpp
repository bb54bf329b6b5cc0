/*
 * Tests the SimpleAudio service: stored mute switches, effect players, music and lobby music, and
 * its behavior after being destroyed. The fixture supplies a world, in-memory preferences and, on
 * request, a mixer. The service reads the stored switches when it is created, so tests write
 * preferences and load the mixer before they first touch it. Playback is then moved forward by
 * running frames, and the results are read from the audio sources on the service object, the mixer
 * levels or the master volume.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Errors.h"
#include "engine/prefs/Prefs.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "tests/utility/support/ServiceWorld.h"
#include "utility/SimpleAudio.h"

namespace util {
namespace {

// Makes a silent clip of the given length. The buffer holds two samples per frame, so a 0.1 second
// clip has a tenth of the sample rate in frames and twice that many samples.
std::unique_ptr<engine::AudioClip> Clip(const char* name, float seconds) {
  const auto frames = static_cast<std::size_t>(seconds * engine::kAudioSampleRate);
  return engine::AudioClip::FromSamples(name, std::vector<engine::AudioSample>(frames * 2, 0));
}

class SimpleAudioTest : public ::testing::Test {
 protected:
  // Starts each test with preferences held in memory, so a mute stored by one test does not reach
  // the next.
  SimpleAudioTest() { engine::Prefs::Replace(engine::PrefsStore::InMemory()); }
  // The master volume is static and outlives the world, so a test that ends at 0 would otherwise
  // silence the next one.
  ~SimpleAudioTest() override { engine::AudioListener::SetVolume(1.0f); }

  // Tests that use the mixer call this before the service is first used. A failed ASSERT here
  // leaves only this function, with mixer still null.
  void LoadMixer() {
    engine::ContentLoader loader(w.world, engine::TypeRegistry::Global());
    const auto report = loader.LoadFiles(
        {std::filesystem::path(SWAPSPRINT_FIXTURES) / "utility/fixtures/SimpleAudioMixer.json"});
    ASSERT_TRUE(report.ok()) << report.ToString();
    mixer = w.world.assets().Load<engine::AudioMixer>("SimpleAudio/Mixer");
  }
  float Level(const char* parameter) const {
    // Starts from a number that no test expects, so a read that wrote nothing cannot pass for a
    // real level.
    float decibels = 1234.0f;
    EXPECT_TRUE(mixer->GetFloat(parameter, decibels)) << parameter;
    return decibels;
  }
  static engine::PrefsStore& Store() { return engine::Prefs::store(); }
  // Every player on the service object, in the order they were added.
  static std::vector<engine::AudioSource*> Players() {
    return SimpleAudio::Instance().GetComponents<engine::AudioSource>();
  }

  ServiceWorld w;
  // Borrowed from the world's assets and null until LoadMixer succeeds.
  engine::AudioMixer* mixer = nullptr;
};

TEST_F(SimpleAudioTest, MusicStoredAsOneIsMutedAtCreationAndUnmutingRestoresTheStartLevels) {
  LoadMixer();
  Store().SetInt("IsMusicMute", 1);
  SimpleAudio& audio = SimpleAudio::Instance();
  EXPECT_EQ(audio.name(), "SimpleAudio");
  EXPECT_TRUE(SimpleAudio::IsMusicMute());
  // The music switch covers both music groups, and muting puts them at -80 decibels. Effects and
  // voice keep their own levels.
  EXPECT_EQ(Level("Music"), -80.0f);
  EXPECT_EQ(Level("LobbyMusic"), -80.0f);
  EXPECT_EQ(Level("Sfx"), -3.0f);
  EXPECT_EQ(Level("Voice"), -1.0f);

  SimpleAudio::SetIsMusicMute(false);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Store().GetInt("IsMusicMute", -1), 0);
  // Unmuting returns each group to its own level from before the mute, -6 and -10, and not to one
  // shared value.
  EXPECT_EQ(Level("Music"), -6.0f);
  EXPECT_EQ(Level("LobbyMusic"), -10.0f);
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f) << "a mixer leaves the master volume alone";
}

TEST_F(SimpleAudioTest, OnlyTheValueOneCountsAsMuted) {
  LoadMixer();
  // Any stored value other than 1 reads as not muted, so 2 leaves the music at its starting level.
  Store().SetInt("IsMusicMute", 2);
  // The two switches are stored under keys of different form, and both must stay as they are for
  // saved settings to be found again.
  Store().SetInt("PP_IsSfxMute", 1);
  SimpleAudio::Instance();
  EXPECT_FALSE(SimpleAudio::IsMusicMute());
  EXPECT_TRUE(SimpleAudio::IsSfxMute());
  EXPECT_EQ(Level("Music"), -6.0f);
  EXPECT_EQ(Level("Sfx"), -80.0f);
  EXPECT_EQ(Level("Voice"), -80.0f);
  SimpleAudio::SetIsSfxMute(false);
  EXPECT_EQ(Level("Sfx"), -3.0f);
  EXPECT_EQ(Level("Voice"), -1.0f);
  SimpleAudio::SetIsMusicMute(true);
  EXPECT_EQ(Store().GetInt("IsMusicMute", -1), 1);
  EXPECT_EQ(Level("Music"), -80.0f);
}

TEST_F(SimpleAudioTest, WithoutAMixerBothSwitchesDriveTheMasterVolumeAndTheLastAppliedWins) {
  Store().SetInt("IsMusicMute", 1);
  SimpleAudio::Instance();
  // Creation applies the muted music first, giving 0, and then the unmuted effects, giving 1.
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f) << "the effects state is applied last";
  SimpleAudio::SetIsSfxMute(true);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  SimpleAudio::SetIsMusicMute(false);
  // Effects are still muted, yet unmuting the music sets the shared volume back to 1, because the
  // latest change decides.
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  w.Frames();  // the start applies music, then effects
  // The unmuted music sets 1 and then the muted effects set 0, so the result flips without any new
  // call.
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
}

TEST_F(SimpleAudioTest, SettingASwitchBeforeTheServiceExistsStillUsesTheMixer) {
  LoadMixer();
  // The setter is the first use of the service here, so it must bring the service and its mixer
  // into being before applying the mute.
  SimpleAudio::SetIsMusicMute(true);
  EXPECT_EQ(Level("Music"), -80.0f);
  // A master volume of 0 would mean that the mute had taken the path without a mixer.
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(SimpleAudioTest, EffectsStartedTogetherUseOnePlayerEachAndTheirPlayersAreReused) {
  LoadMixer();
  auto beep = Clip("Beep", 0.1f);
  auto word = Clip("Word", 0.1f);
  SimpleAudio& audio = SimpleAudio::Instance();
  // The same clip twice in one frame must not cut itself off, so each call gets a player of its
  // own.
  audio.PlaySFX(beep.get(), AudioOutput::Sfx);
  audio.PlaySFX(beep.get(), AudioOutput::Sfx);
  audio.PlaySFX(word.get(), AudioOutput::Voice);
  std::vector<engine::AudioSource*> players = Players();
  ASSERT_EQ(players.size(), 3u);
  for (engine::AudioSource* player : players) EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(players[0]->outputAudioMixerGroup()->name(), "Sfx");
  EXPECT_EQ(players[2]->outputAudioMixerGroup()->name(), "Voice");

  // Ten frames run past the 0.1 second clips. A finished player is disabled and gives up its clip,
  // which makes it free for reuse.
  w.Frames(10);
  for (engine::AudioSource* player : players) {
    EXPECT_FALSE(player->enabled());
    EXPECT_EQ(player->clip(), nullptr);
  }
  // Voice now goes first and takes the player that last served Sfx, so the output group has to be
  // set on every play and not just when a player is made.
  audio.PlaySFX(word.get(), AudioOutput::Voice);
  audio.PlaySFX(beep.get(), AudioOutput::Sfx);
  audio.PlaySFX(beep.get(), AudioOutput::Sfx);
  // Compares the pointers in order, so three new sources or a fourth one would fail.
  EXPECT_EQ(Players(), players);
  EXPECT_EQ(players[0]->outputAudioMixerGroup()->name(), "Voice");
  EXPECT_TRUE(players[0]->isPlaying());
}

TEST_F(SimpleAudioTest, ANullClipIsIgnoredAndAnEmptyListIsRefused) {
  SimpleAudio& audio = SimpleAudio::Instance();
  // The cast picks the overload for a single clip over the one for a list.
  audio.PlaySFX(static_cast<engine::AudioClip*>(nullptr), AudioOutput::Sfx);
  EXPECT_TRUE(Players().empty());
  EXPECT_THROW(audio.PlaySFX(std::span<engine::AudioClip* const>(), AudioOutput::Sfx),
               engine::ArgumentError);
  auto only = Clip("Only", 0.1f);
  // With a single clip in the list, it is certain which one must play.
  const std::array<engine::AudioClip*, 1> clips{only.get()};
  audio.PlaySFX(clips, AudioOutput::Sfx);
  ASSERT_EQ(Players().size(), 1u);
  EXPECT_EQ(Players()[0]->clip(), only.get());
}

TEST_F(SimpleAudioTest, MusicStopsTheLobbyMusicButLobbyMusicLeavesTheMusicPlaying) {
  LoadMixer();
  auto song = Clip("Song", 12.0f);
  auto lobby = Clip("Lobby", 2.0f);
  SimpleAudio& audio = SimpleAudio::Instance();
  // Progress must be 0, and not an error, when no music has been played yet.
  EXPECT_EQ(audio.GetMusicProgress(), 0.0f);
  EXPECT_FALSE(audio.IsMusicPlaying());

  audio.PlayLobbyMusic(lobby.get());
  audio.PlayMusic(song.get());
  std::vector<engine::AudioSource*> players = Players();
  ASSERT_EQ(players.size(), 2u);
  // The lobby music was started first, so its player was added first.
  engine::AudioSource* lobbyPlayer = players[0];
  EXPECT_TRUE(lobbyPlayer->loop());
  EXPECT_EQ(lobbyPlayer->outputAudioMixerGroup()->name(), "LobbyMusic");
  // Starting the music stopped the lobby player but did not remove it, so the next lobby call can
  // use it again.
  EXPECT_FALSE(lobbyPlayer->isPlaying());
  EXPECT_TRUE(audio.IsMusicPlaying(song.get()));
  EXPECT_FALSE(audio.IsMusicPlaying(lobby.get()));

  audio.PlayLobbyMusic(lobby.get());
  EXPECT_TRUE(lobbyPlayer->isPlaying());
  EXPECT_TRUE(audio.IsMusicPlaying());
  // Sixty frames come to about one second, so a 12 second song stands at 1/12, or roughly 0.083.
  // The tolerances allow for a few frames of difference.
  w.Frames(60);
  EXPECT_NEAR(audio.GetMusicPlayTime(), 1.0f, 0.05f);
  EXPECT_NEAR(audio.GetMusicProgress(), 1.0f / 12.0f, 0.005f);
  audio.StopMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
  // Stopping the music leaves the lobby music alone, although starting it does not.
  EXPECT_TRUE(lobbyPlayer->isPlaying());
}

TEST_F(SimpleAudioTest, APreviewStartsTenSecondsIn) {
  // The clip has to be longer than ten seconds for the preview's starting point to lie inside it.
  auto song = Clip("Song", 12.0f);
  SimpleAudio& audio = SimpleAudio::Instance();
  audio.PlayMusicPreview(song.get());
  EXPECT_EQ(audio.GetMusicPlayTime(), 10.0f);
  // Normal playback of the same clip must begin at 0 again and not keep the preview's position.
  audio.PlayMusic(song.get());
  EXPECT_EQ(audio.GetMusicPlayTime(), 0.0f);
}

TEST_F(SimpleAudioTest, DestroyingTheServiceWhileAnEffectPlaysLeavesAFreshServiceNextTime) {
  auto beep = Clip("Beep", 0.5f);
  SimpleAudio::Instance().PlaySFX(beep.get(), AudioOutput::Sfx);
  // The half-second effect is still playing here, so the service goes away before the effect has
  // been cleaned up.
  engine::Destroy(SimpleAudio::Instance().sceneObject());
  w.Frames(3);
  EXPECT_EQ(engine::SceneObject::Find("SimpleAudio"), nullptr);
  SimpleAudio& fresh = SimpleAudio::Instance();
  fresh.PlaySFX(beep.get(), AudioOutput::Sfx);
  EXPECT_EQ(Players().size(), 1u);
  // Forty frames last about 0.67 seconds, longer than the effect, so the new service must have
  // released its player by then.
  w.Frames(40);
  EXPECT_FALSE(Players()[0]->enabled());
}

}  // namespace
}  // namespace util
