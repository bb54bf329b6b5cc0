/*
 * Tests AudioMixer as a tree of groups whose levels in decibels multiply down from parent to
 * child. Most tests start from the same five-group mixer, find groups by path and change levels
 * through exposed parameter names. Reads and writes of unknown parameters report failure by
 * returning false, whereas a bad group list throws and leaves the mixer as it was.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/Decibels.h"
#include "engine/core/Errors.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

std::unique_ptr<AudioMixer> GameMixer() {
  auto mixer = MakeObject<AudioMixer>();
  mixer->SetName("Mixer");
  // Each entry gives name, parent, level in decibels and exposed parameter. A parent has to come
  // before its children in the list.
  mixer->SetGroups({{"Master", "", 0.0f, "Master"},
                    {"Music", "Master", -6.0f, "Music"},
                    {"LobbyMusic", "Master", -10.0f, "LobbyMusic"},
                    {"Sfx", "Master", 0.0f, "Sfx"},
                    {"Voice", "Sfx", 0.0f, "Voice"}});
  return mixer;
}

TEST(AudioMixerTest, FindsGroupsByWholeTrailingPathParts) {
  const auto mixer = GameMixer();
  const auto music = mixer->FindMatchingGroups("Music");
  // LobbyMusic also ends in these letters, but matching compares whole path parts, so only one
  // group is found.
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0]->path(), "Master/Music");
  EXPECT_EQ(mixer->FindMatchingGroups("LobbyMusic")[0]->name(), "LobbyMusic");
  EXPECT_EQ(mixer->FindMatchingGroups("Sfx/Voice")[0]->path(), "Master/Sfx/Voice");
  EXPECT_EQ(mixer->FindMatchingGroups("Master/Music").size(), 1u);
  EXPECT_TRUE(mixer->FindMatchingGroups("usic").empty());
  EXPECT_EQ(mixer->FindMatchingGroups("").size(), 5u);
}

TEST(AudioMixerTest, ExposedParametersSetAndGetTheGroupLevel) {
  const auto mixer = GameMixer();
  float level = 1.0f;
  ASSERT_TRUE(mixer->GetFloat("Music", level));
  EXPECT_EQ(level, -6.0f);
  ASSERT_TRUE(mixer->SetFloat("Music", -12.5f));
  ASSERT_TRUE(mixer->GetFloat("Music", level));
  EXPECT_EQ(level, -12.5f);
  // 10^(-12.5 / 20) is about 0.2371, and Master at 0 dB multiplies it by 1.
  EXPECT_NEAR(mixer->FindMatchingGroups("Music")[0]->gain(), 0.2371f, 1e-4f);
}

TEST(AudioMixerTest, MinusEightyDecibelsSilencesTheGroupAndEverythingBelowIt) {
  const auto mixer = GameMixer();
  AudioMixerGroup* voice = mixer->FindMatchingGroups("Voice")[0];
  EXPECT_FLOAT_EQ(voice->gain(), 1.0f);
  ASSERT_TRUE(mixer->SetFloat("Sfx", kSilentDecibels));
  // The plain formula would give 0.0001 at -80 dB. The exact zero shows that this level is treated
  // as true silence.
  EXPECT_EQ(mixer->FindMatchingGroups("Sfx")[0]->gain(), 0.0f);
  EXPECT_EQ(voice->gain(), 0.0f);
  EXPECT_GT(mixer->FindMatchingGroups("Music")[0]->gain(), 0.0f);
  ASSERT_TRUE(mixer->SetFloat("Sfx", 0.0f));
  // Voice kept its own level while its parent was silent, so raising Sfx brings it back in full.
  EXPECT_FLOAT_EQ(voice->gain(), 1.0f);
}

TEST(AudioMixerTest, LevelsStayBetweenSilenceAndPlusTwenty) {
  const auto mixer = GameMixer();
  float level = 0.0f;
  // Finite levels out of range are clamped and still count as success, unlike the non-finite ones
  // in the next test.
  ASSERT_TRUE(mixer->SetFloat("Voice", -200.0f));
  mixer->GetFloat("Voice", level);
  EXPECT_EQ(level, -80.0f);
  ASSERT_TRUE(mixer->SetFloat("Voice", 300.0f));
  mixer->GetFloat("Voice", level);
  EXPECT_EQ(level, 20.0f);
  EXPECT_NEAR(DecibelsToGain(20.0f), 10.0f, 1e-4f);
}

TEST(AudioMixerTest, NonFiniteLevelsAndUnknownParametersAreRefusedAndChangeNothing) {
  const auto mixer = GameMixer();
  LogCapture log;
  for (const float bad :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity()}) {
    EXPECT_FALSE(mixer->SetFloat("Music", bad)) << bad;
  }
  float level = 0.0f;
  mixer->GetFloat("Music", level);
  EXPECT_EQ(level, -6.0f);
  EXPECT_FALSE(mixer->SetFloat("Drums", -3.0f));
  // Three non-finite levels and one unknown parameter each log one error.
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
  level = 42.0f;
  EXPECT_FALSE(mixer->GetFloat("Drums", level));
  // A failed read leaves the caller's variable alone, so a default put there beforehand survives.
  EXPECT_EQ(level, 42.0f);
}

TEST(AudioMixerTest, BadGroupListsAreRefusedWhole) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Among the lists are a repeated name, a parent listed after its child, a group that is its own
  // parent, a NaN level and two groups exposing one parameter.
  const std::vector<std::vector<AudioMixerGroupSettings>> bad = {
      {{"", "", 0.0f, ""}},
      {{"A", "", 0.0f, ""}, {"A", "", 0.0f, ""}},
      {{"A", "B", 0.0f, ""}, {"B", "", 0.0f, ""}},
      {{"A", "A", 0.0f, ""}},
      {{"A", "", nan, ""}},
      {{"A", "", 0.0f, "X"}, {"B", "", 0.0f, "X"}},
  };
  const auto mixer = GameMixer();
  for (std::size_t i = 0; i < bad.size(); ++i) {
    EXPECT_THROW(mixer->SetGroups(bad[i]), ArgumentError) << "case " << i;
  }
  EXPECT_EQ(mixer->FindMatchingGroups("").size(), 5u);
}

TEST(AudioMixerTest, ACopyHasItsOwnGroupsAndLevels) {
  const auto mixer = GameMixer();
  mixer->SetFloat("Sfx", -20.0f);
  const auto copy = Assets::Copy(*mixer);
  ASSERT_NE(copy, nullptr);
  AudioMixerGroup* copied = copy->FindMatchingGroups("Sfx")[0];
  EXPECT_NE(copied, mixer->FindMatchingGroups("Sfx")[0]);
  EXPECT_EQ(&copied->audioMixer(), copy.get());
  // The copy takes the level as it is now, -20, and not the 0 dB the group was set up with. From
  // here on the two mixers change separately.
  EXPECT_EQ(copied->decibels(), -20.0f);
  copy->SetFloat("Sfx", 0.0f);
  float level = 0.0f;
  mixer->GetFloat("Sfx", level);
  EXPECT_EQ(level, -20.0f);
}

}  // namespace
}  // namespace engine
