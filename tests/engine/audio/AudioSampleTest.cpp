/*
 * Loads the sample content from its JSON files and plays it in a headless world, checking content,
 * mixer and player together. The fixture must register types, load the files and then load the
 * scene, in that order, because each step looks up what the one before provided. The tests then
 * step time or change a mixer level and read the player's state.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/World.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The shipped audio sample: a synthesised chime that plays once through the mixer's "Sfx"
// group when its scene loads.
class AudioSampleTest : public ::testing::Test {
 protected:
  AudioSampleTest() {
    RegisterEngineTypes(registry);
    const fs::path samples = fs::path(SWAPSPRINT_FIXTURES) / "../content/samples";
    ContentLoader loader(world, registry);
    const ContentReport report =
        loader.LoadFiles({samples / "AudioSample.json", samples / "AudioSampleChime.json",
                          samples / "AudioSampleMixer.json"});
    // A constructor cannot use the ASSERT macros, so a failed load is only recorded here. The
    // tests check player for null themselves before using it.
    EXPECT_TRUE(report.ok()) << report.ToString();
    world.scenes().LoadScene("Samples/Audio");
    SceneObject* chime = SceneObject::Find("Chime");
    player = chime != nullptr ? chime->GetComponent<AudioSource>() : nullptr;
  }

  TypeRegistry registry;
  World world;
  // Owned by its scene object in the world; null if the scene or component was not found.
  AudioSource* player = nullptr;
};

TEST_F(AudioSampleTest, TheChimePlaysThroughSfxAndStopsAtItsEnd) {
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->isPlaying());
  ASSERT_NE(player->outputAudioMixerGroup(), nullptr);
  EXPECT_EQ(player->outputAudioMixerGroup()->path(), "Master/Sfx");
  // 10^(-3 / 20) is about 0.7079.
  EXPECT_NEAR(player->gain(), 0.7079f, 1e-4f);  // -3 dB
  EXPECT_EQ(world.FindSystem<AudioSystem>()->backend().name(), "silent");
  HeadlessDriver driver(world, 0.05f);
  // Nine frames of 0.05 s reach 0.45 s. The tenth reaches 0.5 s, where the chime ends.
  driver.Run(9);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(player->time(), 0.45f, 1e-4f);
  driver.Run(1);
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(AudioSampleTest, MutingTheSfxParameterSilencesTheChime) {
  ASSERT_NE(player, nullptr);
  auto* mixer = world.assets().Load<AudioMixer>("Samples/Audio/Mixer");
  ASSERT_NE(mixer, nullptr);
  float level = 0.0f;
  ASSERT_TRUE(mixer->GetFloat("Music", level));
  EXPECT_EQ(level, -6.0f);
  ASSERT_TRUE(mixer->SetFloat("Sfx", -80.0f));
  // No frame has run since the change, so gain() works from the mixer's current level and not from
  // a stored value.
  EXPECT_EQ(player->gain(), 0.0f);
  EXPECT_TRUE(player->isPlaying());  // silent, yet its clock runs on
}

}  // namespace
}  // namespace engine
