#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Plays through the mixer library on SDL's "disk" driver, which writes the mixed output to a
// file, so the test hears what a device would.
class SdlMixerBackendTest : public ::testing::Test {
 protected:
  SdlMixerBackendTest() {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    AudioSystem::SetUseDevice(true);
  }
  ~SdlMixerBackendTest() override {
    AudioSystem::SetUseDevice(false);
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    fs::remove(output_);
  }

  // Plays a tone into the group at `decibels` for a while; the loudest sample written.
  int PlayTone(float decibels) {
    int loudest = 0;
    {
      World world;
      auto mixer = MakeObject<AudioMixer>();
      mixer->SetGroups({{"Sfx", "", decibels, "Sfx"}});
      auto clip = MakeObject<AudioClip>();
      clip->SetWaveform(Waveform::Square);
      clip->SetLength(2.0f);
      clip->SetVolume(0.5f);
      auto& player = SceneObject::Create("Player").AddComponent<AudioSource>();
      player.SetClip(clip.get());
      player.SetOutputAudioMixerGroup(mixer->FindMatchingGroups("Sfx")[0]);
      player.Play();
      auto& system = *world.FindSystem<AudioSystem>();
      EXPECT_EQ(system.backend().name(), "mixer on disk");
      EXPECT_EQ(static_cast<SdlMixerBackend&>(system.backend()).playingChannels(), 1);
      // Until the driver has written a few buffers after the start (a loaded machine may be
      // slow to get there), at most for the clip's length.
      const auto start = fs::file_size(output_);
      for (int frame = 0; frame < 190 && fs::file_size(output_) < start + 16384; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        world.Step(0.01f);
      }
      EXPECT_TRUE(player.isPlaying());
    }
    std::ifstream file(output_, std::ios::binary);
    AudioSample sample = 0;
    while (file.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
      loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    EXPECT_GT(fs::file_size(output_), 0u);
    return loudest;
  }

 private:
  fs::path output_ =
      fs::temp_directory_path() / ("swapsprint-disk-audio-" + std::to_string(::getpid()) + ".raw");
};

TEST_F(SdlMixerBackendTest, AClipPlaysThroughTheMixerLibraryAtItsGroupsLevel) {
  const int full = PlayTone(0.0f);
  EXPECT_NEAR(full, 16383, 400);  // volume 0.5 of full scale, in the mixer's volume steps
  const int lowered = PlayTone(-6.0206f);
  EXPECT_NEAR(lowered, full / 2, 300);
}

TEST_F(SdlMixerBackendTest, MinusEightyDecibelsWritesSilence) {
  EXPECT_EQ(PlayTone(-80.0f), 0);
}

TEST_F(SdlMixerBackendTest, StoppingHaltsTheChannel) {
  World world;
  auto clip = MakeObject<AudioClip>();
  auto& player = SceneObject::Create("Player").AddComponent<AudioSource>();
  player.SetClip(clip.get());
  player.Play();
  auto& backend = static_cast<SdlMixerBackend&>(world.FindSystem<AudioSystem>()->backend());
  EXPECT_EQ(backend.playingChannels(), 1);
  player.Stop();
  EXPECT_EQ(backend.playingChannels(), 0);
}

TEST_F(SdlMixerBackendTest, NoDeviceFallsBackToTheSilentClock) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  World world;
  auto clip = MakeObject<AudioClip>();
  auto& player = SceneObject::Create("Player").AddComponent<AudioSource>();
  player.SetClip(clip.get());
  player.Play();
  EXPECT_EQ(world.FindSystem<AudioSystem>()->backend().name(), "silent");
  for (int frame = 0; frame < 3; ++frame) world.Step(0.1f);
  EXPECT_FALSE(player.isPlaying());
}

}  // namespace
}  // namespace engine
