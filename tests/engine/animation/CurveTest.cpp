/*
 * Checks Curve against values worked out by hand: what it returns between, on and outside its
 * keys, and which keys it refuses. Each test builds its curve from keys or a factory, then samples
 * it through Evaluate. A key holds time, value, arriving slope, leaving slope and an optional
 * mode. Exact comparison is used where a stored value should come back, and a tolerance where the
 * curve has to calculate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/Curve.h"
#include "engine/core/Errors.h"

namespace {

using engine::Curve;
using engine::Keyframe;

// The nonzero end slopes would show up if Evaluate extrapolated past the keys. A NaN time gives
// the first value.
TEST(Curve, HoldsEndValuesOutsideTheKeys) {
  const Curve curve({{1.0f, 3.0f, 5.0f, 5.0f}, {2.0f, 7.0f, -4.0f, -4.0f}});
  EXPECT_EQ(curve.Evaluate(-10.0f), 3.0f);
  EXPECT_EQ(curve.Evaluate(1.0f), 3.0f);
  EXPECT_EQ(curve.Evaluate(2.0f), 7.0f);
  EXPECT_EQ(curve.Evaluate(50.0f), 7.0f);
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 3.0f);
}

TEST(Curve, EmptyAndSingleKeyCurvesAreFlat) {
  EXPECT_EQ(Curve().Evaluate(0.5f), 0.0f);
  const Curve single({{2.0f, 4.5f, 9.0f, 9.0f}});
  for (float t : {-1.0f, 2.0f, 8.0f}) EXPECT_EQ(single.Evaluate(t), 4.5f);
}

TEST(Curve, SegmentsFollowCubicHermite) {
  // From (0, 0) leaving with slope 2 to (2, 1) arriving with slope -1.
  const Curve curve({{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 1.0f, -1.0f, 0.0f}});
  struct Case {
    float t;
    double expected;
  };
  // p(s) = h10*2*2 + h01*1 + h11*2*(-1), s = t / 2.
  const auto hermite = [](double s) {
    const double h10 = s * s * s - 2 * s * s + s;
    const double h01 = -2 * s * s * s + 3 * s * s;
    const double h11 = s * s * s - s * s;
    return 4 * h10 + h01 - 2 * h11;
  };
  for (const Case& c :
       {Case{0.5f, hermite(0.25)}, Case{1.0f, hermite(0.5)}, Case{1.5f, hermite(0.75)}}) {
    EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-6) << c.t;
  }
  // The slopes at the ends are the key tangents.
  const float h = 1e-3f;
  EXPECT_NEAR((curve.Evaluate(h) - curve.Evaluate(0.0f)) / h, 2.0f, 1e-2);
  EXPECT_NEAR((curve.Evaluate(2.0f) - curve.Evaluate(2.0f - h)) / h, -1.0f, 1e-2);
}

TEST(Curve, KeysAreSortedAndTheRightSegmentIsUsed) {
  // The keys are given out of order on purpose, since picking a segment depends on rising times.
  const Curve curve(
      {{2.0f, 10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 0.0f, 0.0f}});
  ASSERT_EQ(curve.keys().size(), 3u);
  EXPECT_EQ(curve.keys().front().time, 0.0f);
  EXPECT_EQ(curve.keys().back().time, 2.0f);
  EXPECT_EQ(curve.Evaluate(1.0f), 4.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.0f);  // halfway along flat tangents
  EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 7.0f);
}

TEST(Curve, FactoriesShapeTheirSpans) {
  const Curve constant = Curve::Constant(0.0f, 3.0f, 2.5f);
  const Curve linear = Curve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
  const Curve easeInOut = Curve::EaseInOut(0.0f, 1.0f, 2.0f, 3.0f);
  // Here s is the fraction of each span covered. At s = 0.2 the eased curve has made 0.12 - 0.016
  // = 0.104 of its rise of 2, so it reads 1.208.
  for (float s : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) {
    EXPECT_EQ(constant.Evaluate(s * 3.0f), 2.5f);
    EXPECT_NEAR(linear.Evaluate(1.0f + 2.0f * s), 2.0f + 4.0f * s, 1e-5);
    EXPECT_NEAR(easeInOut.Evaluate(2.0f * s), 1.0f + 2.0f * (3 * s * s - 2 * s * s * s), 1e-5);
  }
  // A linear curve over no time is a step rather than a division by zero.
  const Curve step = Curve::Linear(1.0f, 2.0f, 1.0f, 6.0f);
  EXPECT_EQ(step.Evaluate(0.5f), 2.0f);
  EXPECT_EQ(step.Evaluate(1.5f), 6.0f);
}

TEST(Curve, EachKeyModeShapesTheSegmentItLeaves) {
  // From (0, 1) to (2, 5) with slopes of 4 at both keys.
  struct Case {
    engine::KeyMode mode;
    float at[3];  // t = 0.5, 1, 1.5
  };
  // The rise is 4 and each slope becomes 4 * 2 = 8. At s = 0.25 this gives 2.375 against 2 for a
  // linear segment; at the midpoint both give 3, so only the outer samples tell the modes apart.
  const auto smooth = [](float s) {
    return 1 + 4 * (3 * s * s - 2 * s * s * s) + 8 * (s * s * s - 2 * s * s + s) +
           8 * (s * s * s - s * s);
  };
  const Case cases[] = {
      {engine::KeyMode::Constant, {1.0f, 1.0f, 1.0f}},
      {engine::KeyMode::Linear, {2.0f, 3.0f, 4.0f}},
      {engine::KeyMode::Smooth, {smooth(0.25f), smooth(0.5f), smooth(0.75f)}},
  };
  for (const Case& c : cases) {
    const Curve curve({{0.0f, 1.0f, 4.0f, 4.0f, c.mode}, {2.0f, 5.0f, 4.0f, 4.0f, c.mode}});
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(curve.Evaluate(0.5f * (i + 1)), c.at[i], 1e-5)
          << static_cast<int>(c.mode) << " " << i;
    }
    EXPECT_EQ(curve.Evaluate(2.0f), 5.0f) << "every mode reaches the next key";
  }
  // Keys at one time make a step; the later key holds from there on.
  const Curve step({{0.0f, 0.0f, 0, 0, engine::KeyMode::Linear},
                    {1.0f, 1.0f, 0, 0, engine::KeyMode::Linear},
                    {1.0f, 3.0f, 0, 0, engine::KeyMode::Linear},
                    {2.0f, 5.0f, 0, 0, engine::KeyMode::Linear}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 3.0f);
  EXPECT_FLOAT_EQ(step.Evaluate(1.5f), 4.0f);
}

TEST(Curve, RefusesKeysThatAreNotFinite) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each key has one non-finite field, so every field must be checked by itself.
  const Keyframe bad[] = {{nan, 0, 0, 0}, {0, inf, 0, 0}, {0, 0, -inf, 0}, {0, 0, 0, nan}};
  for (const Keyframe& key : bad) {
    EXPECT_THROW(Curve({{1.0f, 1.0f, 0, 0}, key}), engine::ArgumentError);
    Curve kept({{0.0f, 2.0f, 0, 0}});
    // The keys must be checked before they replace the old ones, or a throw would leave the curve
    // changed.
    EXPECT_THROW(kept.SetKeys({key}), engine::ArgumentError);
    EXPECT_EQ(kept.Evaluate(0.0f), 2.0f) << "a refused set keeps the old keys";
  }
}

}  // namespace
