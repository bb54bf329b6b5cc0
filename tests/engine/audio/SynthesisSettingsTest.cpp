/*
 * Checks the tone synthesizer on its pure functions, with no audio device or world. The envelope
 * is sampled first at known times. Whole buffers from Synthesize are then measured for size,
 * level, frequency and repeatability, so an error in the envelope would show in both places. The
 * last test covers the checking functions, which return a good value unchanged and throw
 * ArgumentError for a bad one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/SynthesisSettings.h"
#include "engine/core/Errors.h"

namespace engine {
namespace {

// The stages leave room for a flat part: attack ends at 0.1 s, decay at 0.2 s, and release starts
// at length minus release, 1.0 - 0.2 = 0.8 s.
SynthesisSettings Shaped() {
  SynthesisSettings s;
  s.length = 1.0f;
  s.attack = 0.1f;
  s.decay = 0.1f;
  s.sustain = 0.5f;
  s.release = 0.2f;
  return s;
}

TEST(SynthesisSettingsTest, EnvelopeRisesFallsToSustainAndReleasesToSilence) {
  struct Case {
    float seconds;
    float level;
  };
  // Each stage is sampled at its ends and half way. At 0.15 s the decay is half way from 1 to 0.5,
  // so 0.75; at 0.9 s the release is half way from 0.5 to 0, so 0.25. Times before the start and
  // past the end give 0.
  const Case cases[] = {{-0.1f, 0.0f},  {0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f},
                        {0.15f, 0.75f}, {0.2f, 0.5f}, {0.5f, 0.5f},  {0.8f, 0.5f},
                        {0.9f, 0.25f},  {1.0f, 0.0f}, {2.0f, 0.0f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(EnvelopeLevel(Shaped(), c.seconds), c.level, 1e-5f) << "at " << c.seconds << " s";
  }
}

TEST(SynthesisSettingsTest, ZeroLengthStagesLeaveTheLevelFiniteAndFlat) {
  SynthesisSettings s;
  // Dividing by a stage time of zero would give NaN or infinity, so empty stages must be skipped
  // and the level is the sustain from the first instant.
  s.attack = s.decay = s.release = 0.0f;
  s.sustain = 0.8f;
  for (const float t : {0.0f, 0.1f, 0.2499f}) EXPECT_FLOAT_EQ(EnvelopeLevel(s, t), 0.8f);
}

TEST(SynthesisSettingsTest, SamplesHaveTheLengthEnvelopeAndVolumeOfTheSettings) {
  SynthesisSettings s = Shaped();
  s.waveform = Waveform::Square;
  s.frequency = 100.0f;
  s.volume = 0.5f;
  const auto samples = Synthesize(s);
  ASSERT_EQ(samples.size(), static_cast<std::size_t>(kAudioSampleRate * kAudioChannels));
  const auto at = [&](float seconds) {
    // Samples are interleaved, left then right, so a frame starts at twice its index.
    const auto frame = static_cast<std::size_t>(seconds * kAudioSampleRate);
    EXPECT_EQ(samples[frame * 2], samples[frame * 2 + 1]) << "channels differ at " << seconds;
    return samples[frame * 2] / 32767.0f;
  };
  EXPECT_EQ(at(0.0f), 0.0f);
  // A square wave's first half period is +1, so the sample shows volume × envelope.
  EXPECT_NEAR(at(0.1f), 0.5f, 1e-3f);
  EXPECT_NEAR(at(0.5f), 0.25f, 1e-3f);
  EXPECT_NEAR(at(0.9f), 0.125f, 1e-3f);
  // A period is 0.01 s, so 0.5075 s is 50.75 periods in, where the wave is -1; times volume 0.5
  // and sustain 0.5 that gives -0.25.
  EXPECT_NEAR(at(0.5075f), -0.25f, 1e-3f);  // second half of a period
}

TEST(SynthesisSettingsTest, SineHasItsFrequencyAndPeak) {
  SynthesisSettings s;
  s.frequency = 441.0f;  // 100 samples a period, 44.1 periods
  s.length = 0.1f;
  s.attack = s.decay = s.release = 0.0f;
  s.sustain = 1.0f;
  s.volume = 1.0f;
  const auto samples = Synthesize(s);
  int rising = 0;
  for (std::size_t i = 2; i < samples.size(); i += 2) {
    // Steps through the left channel alone. The start at zero has no sample before it and is not
    // counted, so the 44 crossings are the ends of the whole periods.
    if (samples[i - 2] < 0 && samples[i] >= 0) ++rising;
  }
  EXPECT_EQ(rising, 44);  // 44.1 periods, the first starting at zero
  // Sample 25 of a 100-sample period falls exactly on the crest, so the peak reaches full scale.
  EXPECT_EQ(*std::max_element(samples.begin(), samples.end()), 32767);
}

TEST(SynthesisSettingsTest, NoiseRepeatsForASeedAndDiffersAcrossSeeds) {
  SynthesisSettings s;
  s.waveform = Waveform::Noise;
  s.seed = 7;
  const auto first = Synthesize(s);
  EXPECT_EQ(Synthesize(s), first);
  s.seed = 8;
  EXPECT_NE(Synthesize(s), first);
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](auto v) { return v < 0; }));
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](auto v) { return v > 0; }));
}

TEST(SynthesisSettingsTest, ChecksRefuseNonFiniteNegativeAndOutOfRangeValues) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const float bad : {nan, inf, -inf, -1.0f, 0.0f, 20001.0f}) {
    EXPECT_THROW(CheckedToneFrequency(bad), ArgumentError) << bad;
  }
  // A length under one frame would make a clip of length 0 whose player never stops.
  for (const float bad : {nan, inf, -1.0f, 0.0f, 1e-6f, 61.0f}) {
    EXPECT_THROW(CheckedClipLength(bad), ArgumentError) << bad;
  }
  SynthesisSettings shortest;
  shortest.length = CheckedClipLength(kMinimumSynthesisLength);
  // The shortest accepted length still yields one whole frame, a sample for each channel.
  EXPECT_EQ(Synthesize(shortest).size(), static_cast<std::size_t>(kAudioChannels));
  for (const float bad : {nan, -inf, -0.1f, 1.1f}) {
    EXPECT_THROW(CheckedUnitLevel("volume", bad), ArgumentError) << bad;
  }
  for (const float bad : {nan, inf, -0.5f}) {
    EXPECT_THROW(CheckedEnvelopeTime("attack", bad), ArgumentError) << bad;
  }
  // Zero is a valid stage time, unlike a zero frequency or clip length.
  EXPECT_EQ(CheckedEnvelopeTime("attack", 0.0f), 0.0f);
  EXPECT_EQ(CheckedUnitLevel("sustain", 1.0f), 1.0f);
}

}  // namespace
}  // namespace engine
