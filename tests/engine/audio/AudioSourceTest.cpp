/*
 * Tests AudioSource and AudioSystem together, with a back end that records requests instead of
 * making sound. Tests call the player, step the world in 0.1 s frames and compare the player's
 * state with the recorded voices. The clip lasts 0.5 s, so it ends on the fifth frame. Playback
 * time comes from the world's unscaled clock, and gains reach running voices during a step.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// Records what the system asks of its back end, and keeps the silent clock's rules.
class RecordingBackend final : public AudioBackend {
 public:
  struct Voice {
    int startFrame = 0;
    bool loop = false;
    float gain = 0.0f;
    bool stopped = false;
  };
  std::string name() const override { return "recording"; }
  // Voice ids are positions in `voices` plus one, which leaves 0 free to mean that nothing was
  // started.
  int Start(const Samples& samples, int startFrame, bool loop, float gain) override {
    if (!samples) return 0;
    voices.push_back({startFrame, loop, gain, false});
    return static_cast<int>(voices.size());
  }
  // Entries are never erased, so an id stays valid after its voice stops. An id of 0 or an unknown
  // one makes at() throw and fails the test.
  void Stop(int voice) override { voices.at(static_cast<std::size_t>(voice - 1)).stopped = true; }
  void SetGain(int voice, float gain) override {
    voices.at(static_cast<std::size_t>(voice - 1)).gain = gain;
  }
  // Counts voices started and not stopped, which reveals a voice left running after its player has
  // finished.
  int live() const {
    int count = 0;
    for (const Voice& voice : voices) count += voice.stopped ? 0 : 1;
    return count;
  }
  std::vector<Voice> voices;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    auto owned = std::make_unique<RecordingBackend>();
    // The system takes ownership on the next line, so the pointer for inspection is taken before
    // the move.
    backend = owned.get();
    world.EmplaceSystem<AudioSystem>(std::move(owned));
    // kAudioSampleRate interleaved values are half that many stereo frames, hence 0.5 s.
    clip = AudioClip::FromSamples("Beep", std::vector<AudioSample>(kAudioSampleRate, 0));  // 0.5 s
    player = &SceneObject::Create("Player").AddComponent<AudioSource>();
    player->SetClip(clip.get());
  }
  // The listener volume is static and would otherwise carry over into later tests.
  ~AudioSourceTest() override { AudioListener::SetVolume(1.0f); }

  void Frames(int count, float dt = 0.1f) {
    for (int i = 0; i < count; ++i) world.Step(dt);
  }

  World world;
  // Valid only while the audio system that owns it is in the world.
  RecordingBackend* backend = nullptr;
  std::unique_ptr<AudioClip> clip;
  AudioSource* player = nullptr;
};

TEST_F(AudioSourceTest, StopsAtTheClipsEndOnTheAudioClock) {
  player->Play();
  ASSERT_TRUE(player->isPlaying());
  Frames(4);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(player->time(), 0.4f, 1e-4f);
  Frames(1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->time(), 0.0f);
  ASSERT_EQ(backend->voices.size(), 1u);
  EXPECT_TRUE(backend->voices[0].stopped);
}

TEST_F(AudioSourceTest, TheSilentBackEndKeepsTheSameClock) {
  // Takes the recording system away, so Play has to work with a newly made one. The recording
  // pointer is not used after this.
  World::Get().RemoveSystem(*world.FindSystem<AudioSystem>());
  EXPECT_FALSE(AudioSystem::useDevice());
  player->Play();
  EXPECT_EQ(world.FindSystem<AudioSystem>()->backend().name(), "silent");
  Frames(4);
  EXPECT_TRUE(player->isPlaying());
  Frames(1);
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(AudioSourceTest, TheClockIsUnscaledTime) {
  // With game time stopped, five frames still move the sound on by 0.5 s to its end.
  world.clock().SetTimeScale(0.0f);
  player->Play();
  Frames(5);
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(AudioSourceTest, LoopingWrapsTheTimeAndKeepsPlaying) {
  player->SetLoop(true);
  player->Play();
  EXPECT_TRUE(backend->voices[0].loop);
  Frames(7);
  EXPECT_TRUE(player->isPlaying());
  // 0.7 s of play wraps once around the 0.5 s clip and leaves 0.2 s. The back end loops by itself,
  // so there is still just one voice.
  EXPECT_NEAR(player->time(), 0.2f, 1e-4f);
  EXPECT_EQ(backend->live(), 1);
}

TEST_F(AudioSourceTest, StartingPartWayPlaysFromThereAndLoopsFromTheStart) {
  player->SetLoop(true);
  player->SetTime(0.25f);
  player->Play();
  ASSERT_EQ(backend->voices.size(), 1u);
  EXPECT_EQ(backend->voices[0].startFrame, kAudioSampleRate / 4);
  // The first voice plays only the remaining part, without looping. At 0.25 + 0.3 = 0.55 s the
  // system replaces it by a looping voice at 0.05 s.
  EXPECT_FALSE(backend->voices[0].loop);
  Frames(3);  // past the end: started again, looping, from the wrapped time
  ASSERT_EQ(backend->voices.size(), 2u);
  EXPECT_TRUE(backend->voices[0].stopped);
  EXPECT_TRUE(backend->voices[1].loop);
  EXPECT_NEAR(player->time(), 0.05f, 1e-4f);
}

TEST_F(AudioSourceTest, LoopAndTimeChangesWhilePlayingStartTheSoundAgainThere) {
  player->Play();
  Frames(2);
  player->SetLoop(true);
  ASSERT_EQ(backend->voices.size(), 2u);
  EXPECT_TRUE(backend->voices[0].stopped);
  EXPECT_EQ(backend->voices[1].startFrame, kAudioSampleRate / 5);  // 0.2 s in, to the end once
  EXPECT_FALSE(backend->voices[1].loop);
  // Going back to the start allows a single looping voice, whereas the restart at 0.2 s above
  // needed a one-time run to the end first.
  player->SetTime(0.0f);
  ASSERT_EQ(backend->voices.size(), 3u);
  EXPECT_TRUE(backend->voices[1].stopped);
  EXPECT_EQ(backend->voices[2].startFrame, 0);
  EXPECT_TRUE(backend->voices[2].loop);
  EXPECT_EQ(backend->live(), 1);
}

TEST_F(AudioSourceTest, TimeIsKeptInsideTheClipAndNonFiniteTimesAreRefused) {
  player->SetTime(-3.0f);
  EXPECT_EQ(player->time(), 0.0f);
  player->SetTime(9.0f);
  // The end of the clip is itself an allowed position, so 9 is clamped to 0.5.
  EXPECT_EQ(player->time(), 0.5f);
  for (const float bad :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    EXPECT_THROW(player->SetTime(bad), ArgumentError);
  }
  EXPECT_THROW(player->SetVolume(std::numeric_limits<float>::quiet_NaN()), ArgumentError);
  player->Play();  // from the end means from the start
  EXPECT_EQ(player->time(), 0.0f);
  EXPECT_TRUE(player->isPlaying());
}

TEST_F(AudioSourceTest, DisabledOrInactivePlayersRefuseToPlayAndStopWhenTurnedOff) {
  LogCapture log;
  player->SetEnabled(false);
  player->Play();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  player->SetEnabled(true);
  player->Play();
  // The player stops at once, with no frame in between, and its voice stops with it.
  player->sceneObject().SetActive(false);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(backend->live(), 0);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsThePlayer) {
  player->Play();
  Frames(2);
  // Even setting the same clip again counts as a change and rewinds the player.
  player->SetClip(clip.get());
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->time(), 0.0f);
  EXPECT_EQ(backend->live(), 0);
}

TEST_F(AudioSourceTest, AClipThatGoesWhilePlayingStopsThePlayer) {
  player->Play();
  // The player does not own its clip. It finds out that the clip is gone on the next frame.
  clip.reset();
  Frames(1);
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingAPlayingPlayerStopsItsVoice) {
  player->Play();
  // Destruction waits for the end of the frame, so frames must run before the voice is checked.
  Destroy(player->sceneObject());
  Frames(2);
  EXPECT_EQ(backend->live(), 0);
}

TEST_F(AudioSourceTest, GainFollowsMasterGroupAndPlayerVolume) {
  auto mixer = MakeObject<AudioMixer>();
  mixer->SetGroups({{"Master", "", 0.0f, ""}, {"Sfx", "Master", -6.0206f, "Sfx"}});
  player->SetOutputAudioMixerGroup(mixer->FindMatchingGroups("Sfx")[0]);
  player->SetVolume(0.5f);
  AudioListener::SetVolume(0.5f);
  player->Play();
  // -6.0206 dB is a factor of 0.5, so group, player and listener give 0.5 * 0.5 * 0.5 = 0.125.
  EXPECT_NEAR(backend->voices[0].gain, 0.125f, 1e-4f);
  mixer->SetFloat("Sfx", -80.0f);
  Frames(1);
  EXPECT_EQ(backend->voices[0].gain, 0.0f);
  mixer.reset();  // the group goes with its mixer: the player plays to the output
  Frames(1);
  EXPECT_EQ(player->outputAudioMixerGroup(), nullptr);
  // Without the group's factor, player and listener leave 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(backend->voices[0].gain, 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, OneShotsFollowTheirGroupsLevelWhilePlaying) {
  auto mixer = MakeObject<AudioMixer>();
  mixer->SetGroups({{"Sfx", "", -6.0206f, "Sfx"}});
  player->SetOutputAudioMixerGroup(mixer->FindMatchingGroups("Sfx")[0]);
  player->PlayOneShot(clip.get(), 0.5f);
  ASSERT_EQ(backend->voices.size(), 1u);
  // The group's 0.5 times the one-shot's own scale of 0.5. The scale must be kept with the voice,
  // because the gain is worked out again when the group changes.
  EXPECT_NEAR(backend->voices[0].gain, 0.25f, 1e-4f);
  mixer->SetFloat("Sfx", -80.0f);
  Frames(1);
  EXPECT_EQ(player->oneShotCount(), 1u);
  EXPECT_EQ(backend->voices[0].gain, 0.0f);
}

TEST_F(AudioSourceTest, ContentNamesTheOutputByMixerAndGroup) {
  auto mixer = MakeObject<AudioMixer>();
  mixer->SetGroups({{"Master", "", 0.0f, ""}, {"Music", "Master", 0.0f, ""}});
  // Content may set the group name before the mixer, so the name is kept until there is a mixer to
  // look it up in. Once a mixer is set, an unknown name is refused straight away.
  player->SetOutputGroup("Music");
  player->SetMixer(mixer.get());
  EXPECT_EQ(player->outputAudioMixerGroup(), mixer->FindMatchingGroups("Music")[0]);
  EXPECT_THROW(player->SetOutputGroup("Drums"), ArgumentError);
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAndEndAtTheirOwnClipsEnd) {
  const auto shortClip =
      AudioClip::FromSamples("Tick", std::vector<AudioSample>(8820, 0));  // 0.1 s
  player->SetVolume(0.5f);
  player->Play();
  player->PlayOneShot(shortClip.get(), 0.5f);
  player->PlayOneShot(clip.get());
  // Voice 0 is the player's clip, voice 1 the short tick and voice 2 the one-shot of the long
  // clip.
  ASSERT_EQ(backend->voices.size(), 3u);
  // The player's volume of 0.5 times the one-shot's scale of 0.5.
  EXPECT_FLOAT_EQ(backend->voices[1].gain, 0.25f);
  EXPECT_EQ(player->oneShotCount(), 2u);
  Frames(1);
  EXPECT_EQ(player->oneShotCount(), 1u);
  EXPECT_TRUE(backend->voices[1].stopped);
  player->SetClip(clip.get());  // a new clip leaves the one-shots alone
  EXPECT_EQ(player->oneShotCount(), 1u);
  // Together with the earlier frame this makes 0.5 s, the full length of the remaining one-shot.
  Frames(4);
  EXPECT_EQ(player->oneShotCount(), 0u);
  EXPECT_EQ(backend->live(), 0);
}

TEST_F(AudioSourceTest, StopAndDisablingEndTheOneShotsToo) {
  player->PlayOneShot(clip.get());
  // A null clip is ignored, so the count stays at 1.
  player->PlayOneShot(nullptr);
  EXPECT_EQ(player->oneShotCount(), 1u);
  // isPlaying speaks only of the player's own clip; one-shots are counted separately.
  EXPECT_FALSE(player->isPlaying());
  player->Stop();
  EXPECT_EQ(backend->live(), 0);
  player->PlayOneShot(clip.get());
  player->SetEnabled(false);
  EXPECT_EQ(player->oneShotCount(), 0u);
  EXPECT_EQ(backend->live(), 0);
  // The player is disabled at this point, yet the bad scale still throws instead of being passed
  // over.
  EXPECT_THROW(player->PlayOneShot(clip.get(), std::numeric_limits<float>::quiet_NaN()),
               ArgumentError);
}

}  // namespace
}  // namespace engine
