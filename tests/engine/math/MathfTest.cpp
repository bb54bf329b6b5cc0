/*
 * Checks scalar helpers for wrapping, angles, interpolation and damping against values worked out
 * by hand. Calls that need no state go through one table of named results. Relative comparison and
 * damping have tests of their own, since one depends on the size of its inputs and the other
 * carries a velocity from call to call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(Mathf, WrapsAndMeasuresAngles) {
  struct Case {
    const char* name;
    float actual;
    float expected;
  };
  // PingPong with length 2 repeats every 4 units, so 3.5 folds back to 4 - 3.5 = 0.5 and 4.5 is
  // 0.5 into the next lap. LerpAngle leaves its result unwrapped: half of the 20-degree short way
  // on from 350 is 360, not 0.
  const Case cases[] = {
      {"Repeat inside", Mathf::Repeat(2.5f, 3.0f), 2.5f},
      {"Repeat past end", Mathf::Repeat(7.0f, 3.0f), 1.0f},
      {"Repeat negative", Mathf::Repeat(-1.0f, 3.0f), 2.0f},
      {"PingPong rising", Mathf::PingPong(1.5f, 2.0f), 1.5f},
      {"PingPong falling", Mathf::PingPong(3.5f, 2.0f), 0.5f},
      {"PingPong second lap", Mathf::PingPong(4.5f, 2.0f), 0.5f},
      {"DeltaAngle across zero", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
      {"DeltaAngle backwards", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
      {"DeltaAngle half turn", Mathf::DeltaAngle(0.0f, 180.0f), 180.0f},
      {"DeltaAngle many turns", Mathf::DeltaAngle(0.0f, 725.0f), 5.0f},
      {"LerpAngle short way", Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
      {"InverseLerp middle", Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f},
      {"InverseLerp clamps", Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f},
      {"InverseLerp reversed", Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f},
      {"InverseLerp empty range", Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f},
      {"Lerp clamps", Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f},
      {"LerpUnclamped", Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f},
      {"MoveTowards short", Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f},
      {"MoveTowards down", Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f},
      {"MoveTowards no overshoot", Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f},
      {"Clamp01 low", Mathf::Clamp01(-0.5f), 0.0f},
  };
  // The name identifies the failing row, since all rows share this one assertion.
  for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-5f) << c.name;
  EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
}

TEST(Mathf, ApproximatelyIsRelative) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
  // A gap of 0.5 at a million is the same ratio as 5e-7 at 1, so the tolerance has to grow with
  // the values.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  // Next to zero a relative tolerance shrinks too, so even 1e-30 counts as different.
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, SmoothDampSettlesOnTargetWithoutOvershoot) {
  float value = 0.0f;
  float velocity = 0.0f;
  float previous = value;
  for (int frame = 0; frame < 120; ++frame) {
    // The same velocity variable goes into each call, so the motion continues between frames; 120
    // frames make 2 s against a smoothing time of 0.3 s.
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_LE(value, 10.0f);
    ASSERT_GE(value, previous);
    previous = value;
  }
  EXPECT_NEAR(value, 10.0f, 1e-2f);

  // The speed limit caps each step; a zero time step changes nothing.
  velocity = 0.0f;
  // At most 1 unit/s for 0.5 s allows 0.5 units, however far off the target is.
  EXPECT_LE(Mathf::SmoothDamp(0.0f, 100.0f, velocity, 0.1f, 1.0f, 0.5f), 0.5f + 1e-5f);
  // A moving start makes the zero step meaningful: a velocity worked out by dividing by the step
  // would not stay finite.
  velocity = 2.0f;
  EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
  EXPECT_TRUE(std::isfinite(velocity));
}

}  // namespace
}  // namespace engine
