/*
 * Samples the noise along a slanted line and at extreme inputs, checking range, smoothness, spread
 * and repetition.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/PerlinNoise.h"

namespace engine {
namespace {

TEST(PerlinNoise, SmoothValuesAboutZeroToOneAroundAHalfAtLatticePoints) {
  // Starting each bound at the opposite end of the range lets the samples pull them apart.
  float low = 1.0f;
  float high = 0.0f;
  for (int i = 0; i < 2000; ++i) {
    // The line runs from (-40, 13) to about (34, -29), so both coordinates cross zero and negative
    // cells are covered.
    const float x = -40.0f + 0.037f * static_cast<float>(i);
    const float y = 13.0f - 0.021f * static_cast<float>(i);
    const float n = PerlinNoise(x, y);
    low = std::min(low, n);
    high = std::max(high, n);
    EXPECT_LT(std::abs(PerlinNoise(x + 0.001f, y) - n), 0.01f) << x << ", " << y;
  }
  EXPECT_GE(low, 0.0f);
  EXPECT_LE(high, 1.0f);
  EXPECT_LT(low, 0.3f);
  EXPECT_GT(high, 0.7f);
  EXPECT_FLOAT_EQ(PerlinNoise(3.0f, -7.0f), 0.5f);
}

TEST(PerlinNoise, FarAndNonFinitePointsGiveSoundValues) {
  // Moving x by 1024 must land on the same noise; the tolerance covers the coarser float spacing
  // out there.
  EXPECT_NEAR(PerlinNoise(1.3f + 256.0f * 4, 2.6f), PerlinNoise(1.3f, 2.6f), 1e-3f);
  // These magnitudes exceed a 32-bit int, so a plain cast of the coordinate to int would be
  // undefined.
  for (const float far : {3e9f, -3e9f, std::numeric_limits<float>::max()}) {
    const float n = PerlinNoise(far, 0.5f);
    EXPECT_TRUE(n >= 0.0f && n <= 1.0f) << far;
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(PerlinNoise(nan, 1.0f), 0.5f);
  EXPECT_EQ(PerlinNoise(1.0f, -inf), 0.5f);
}

}  // namespace
}  // namespace engine
