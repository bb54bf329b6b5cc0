/*
 * Checks the raw easing functions, which take time, start, change and duration in that order.
 * Expected values come from closed forms, from sibling functions that must agree, or from a
 * reference computed in double. Exact comparisons are used where two functions must give the same
 * float, and tolerances where rounding may differ. The cases also cover times outside the
 * duration, a zero change and explicit shape parameters.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "utility/EaseImplement.h"

namespace {

using util::EaseImplement;
using Ease = float (*)(float, float, float, float);

constexpr double kPi = std::numbers::pi;

TEST(EaseImplement, ConstantsAreSinglePrecisionTurns) {
  // The expected value is computed in double and rounded once, so the constant must be exactly
  // that float.
  EXPECT_EQ(EaseImplement::_2PI, static_cast<float>(2.0 * kPi));
  EXPECT_EQ(EaseImplement::_HALF_PI, static_cast<float>(kPi / 2.0));
}

TEST(EaseImplement, StrongMatchesQuintBitForBit) {
  const struct {
    Ease strong;
    Ease quint;
  } pairs[] = {{&EaseImplement::StrongEaseIn, &EaseImplement::QuintEaseIn},
               {&EaseImplement::StrongEaseOut, &EaseImplement::QuintEaseOut},
               {&EaseImplement::StrongEaseInOut, &EaseImplement::QuintEaseInOut}};
  for (const auto& pair : pairs) {
    // With a duration of 1.37, t runs from -0.274 to 1.644, so times before the start and past the
    // end are compared too.
    for (int i = -20; i <= 120; ++i) {
      const float t = static_cast<float>(i) * 0.0137f;
      // Comparing bits also tells +0 from -0, which float equality would accept as equal.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(pair.strong(t, -3.5f, 17.25f, 1.37f)),
                std::bit_cast<std::uint32_t>(pair.quint(t, -3.5f, 17.25f, 1.37f)))
          << "t = " << t;
    }
  }
}

TEST(EaseImplement, LinearFamilyIsOneLine) {
  const Ease linear[] = {&EaseImplement::LinearEaseNone, &EaseImplement::LinearEaseIn,
                         &EaseImplement::LinearEaseOut, &EaseImplement::LinearEaseInOut};
  for (Ease ease : linear) {
    // A quarter of the way through, 4 + 6 * 0.5 / 2 = 5.5.
    EXPECT_FLOAT_EQ(ease(0.5f, 4.0f, 6.0f, 2.0f), 5.5f);
    EXPECT_FLOAT_EQ(ease(3.0f, 4.0f, 6.0f, 2.0f), 13.0f);  // past the end it keeps going
  }
}

TEST(EaseImplement, BackDipsBelowStartAndOvershootsEnd) {
  EXPECT_LT(EaseImplement::BackEaseIn(0.2f, 0.0f, 1.0f, 1.0f), 0.0f);
  // With v = 0.8 - 1 = -0.2, the value is 0.04 * (2.70158 * -0.2 + 1.70158) + 1, about 1.0465.
  EXPECT_NEAR(EaseImplement::BackEaseOut(0.8f, 0.0f, 1.0f, 1.0f), 1.0465, 1e-4);

  float peak = 0.0f;
  float peakAt = 0.0f;
  // Scans for the maximum in steps of 0.001. The slope is zero at v = -2 * 1.70158 / (3 *
  // 2.70158), about -0.42, which puts the peak near u = 0.58.
  for (int i = 0; i <= 1000; ++i) {
    const float u = static_cast<float>(i) / 1000.0f;
    const float value = EaseImplement::BackEaseOut(u, 0.0f, 1.0f, 1.0f);
    if (value > peak) {
      peak = value;
      peakAt = u;
    }
  }
  EXPECT_NEAR(peak, 1.0996, 1e-3);
  EXPECT_NEAR(peakAt, 0.58, 0.01);
}

TEST(EaseImplement, BackFullFormsUseTheGivenOvershoot) {
  for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.95f}) {
    // The default overshoot reproduces the four-argument curves.
    EXPECT_NEAR(EaseImplement::BackEaseInFull(t, 1.0f, 3.0f, 1.0f, 1.70158f),
                EaseImplement::BackEaseIn(t, 1.0f, 3.0f, 1.0f), 1e-5);
    EXPECT_NEAR(EaseImplement::BackEaseOutFull(t, 1.0f, 3.0f, 1.0f, 1.70158f),
                EaseImplement::BackEaseOut(t, 1.0f, 3.0f, 1.0f), 1e-5);
    EXPECT_NEAR(EaseImplement::BackEaseInOutFull(t, 1.0f, 3.0f, 1.0f, 1.70158f),
                EaseImplement::BackEaseInOut(t, 1.0f, 3.0f, 1.0f), 1e-5);
    // No overshoot leaves the plain cubics.
    EXPECT_NEAR(EaseImplement::BackEaseInFull(t, 1.0f, 3.0f, 1.0f, 0.0f),
                EaseImplement::CubicEaseIn(t, 1.0f, 3.0f, 1.0f), 1e-5);
    EXPECT_NEAR(EaseImplement::BackEaseOutFull(t, 1.0f, 3.0f, 1.0f, 0.0f),
                EaseImplement::CubicEaseOut(t, 1.0f, 3.0f, 1.0f), 1e-5);
    EXPECT_NEAR(EaseImplement::BackEaseInOutFull(t, 1.0f, 3.0f, 1.0f, 0.0f),
                EaseImplement::CubicEaseInOut(t, 1.0f, 3.0f, 1.0f), 1e-5);
  }
}

TEST(EaseImplement, BounceOutPiecesMeetTheirLandmarks) {
  // 0.5 lies in the second piece: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.015625 + 0.75.
  EXPECT_NEAR(EaseImplement::BounceEaseOut(0.5f, 0.0f, 1.0f, 1.0f), 0.765625, 1e-6);
  // Each piece touches the top of its bounce at its centre.
  EXPECT_NEAR(EaseImplement::BounceEaseOut(1.5f / 2.75f, 0.0f, 1.0f, 1.0f), 0.75, 1e-6);
  EXPECT_NEAR(EaseImplement::BounceEaseOut(2.25f / 2.75f, 0.0f, 1.0f, 1.0f), 0.9375, 1e-6);
  EXPECT_NEAR(EaseImplement::BounceEaseOut(2.625f / 2.75f, 0.0f, 1.0f, 1.0f), 0.984375, 1e-6);
  // The curve is continuous where the pieces join.
  for (double edge : {1.0 / 2.75, 2.0 / 2.75, 2.5 / 2.75}) {
    const float below = EaseImplement::BounceEaseOut(static_cast<float>(edge - 1e-4), 0, 1, 1);
    const float above = EaseImplement::BounceEaseOut(static_cast<float>(edge + 1e-4), 0, 1, 1);
    // The curve is steep here, so samples 2e-4 apart may differ slightly even without a jump; the
    // tolerance leaves room for that.
    EXPECT_NEAR(below, above, 2e-3) << "edge " << edge;
  }
}

TEST(EaseImplement, ElasticWithNoChangeStaysAtStart) {
  const Ease elastic[] = {&EaseImplement::ElasticEaseIn, &EaseImplement::ElasticEaseOut,
                          &EaseImplement::ElasticEaseInOut};
  for (Ease ease : elastic) {
    // With c = 0 an amplitude falling back to c would be 0 too, and asin(c / a) would be NaN.
    // Exact equality also rejects a NaN result.
    for (float t : {0.0f, 0.13f, 0.5f, 0.77f, 1.0f}) EXPECT_EQ(ease(t, 4.0f, 0.0f, 1.0f), 4.0f);
  }
}

// Out form with an explicit amplitude and period, in double.
double ElasticOutReference(double u, double c, double a, double p) {
  // The shift makes the curve start at 0: at u = 0 the sine is -c / a, so a * (-c / a) + c = 0.
  // For c = 1, a = 2, p = 0.5 it is 0.5 / 12, about 0.0417.
  const double s = p / (2.0 * kPi) * std::asin(c / a);
  return a * std::pow(2.0, -10.0 * u) * std::sin((u - s) * 2.0 * kPi / p) + c;
}

TEST(EaseImplement, ElasticFullFormsHonourAmplitudeAndPeriod) {
  for (float u : {0.05f, 0.2f, 0.45f, 0.8f}) {
    EXPECT_NEAR(EaseImplement::ElasticEaseOutFull(u, 0.0f, 1.0f, 1.0f, 2.0f, 0.5f),
                ElasticOutReference(u, 1.0, 2.0, 0.5), 1e-5);
    // An amplitude below |c| falls back to c, so it matches the default amplitude.
    EXPECT_EQ(EaseImplement::ElasticEaseOutFull(u, 0.0f, 1.0f, 1.0f, 0.5f, 0.3f),
              EaseImplement::ElasticEaseOut(u, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(EaseImplement::ElasticEaseInFull(u, 0.0f, 1.0f, 1.0f, 0.5f, 0.3f),
              EaseImplement::ElasticEaseIn(u, 0.0f, 1.0f, 1.0f));
    // 0.45000002f is the float that 0.3f * 1.5f gives, one step above 0.45f. The comparison is
    // exact, so the neighbouring value could fail.
    EXPECT_EQ(EaseImplement::ElasticEaseInOutFull(u, 0.0f, 1.0f, 1.0f, 0.0f, 0.45000002f),
              EaseImplement::ElasticEaseInOut(u, 0.0f, 1.0f, 1.0f));
  }
  // The end points hold whatever the shape.
  EXPECT_EQ(EaseImplement::ElasticEaseInFull(0.0f, 3.0f, 2.0f, 2.0f, 5.0f, 0.7f), 3.0f);
  // Time equals the duration of 2, so the result is start plus change, 3 + 2 = 5.
  EXPECT_EQ(EaseImplement::ElasticEaseOutFull(2.0f, 3.0f, 2.0f, 2.0f, 5.0f, 0.7f), 5.0f);
  EXPECT_EQ(EaseImplement::ElasticEaseInOutFull(2.0f, 3.0f, 2.0f, 2.0f, 5.0f, 0.7f), 5.0f);
}

TEST(EaseImplement, DurationScalesTime) {
  const Ease samples[] = {&EaseImplement::QuadEaseInOut,   &EaseImplement::SineEaseInOut,
                          &EaseImplement::BounceEaseInOut, &EaseImplement::ElasticEaseIn,
                          &EaseImplement::ElasticEaseOut,  &EaseImplement::ElasticEaseInOut,
                          &EaseImplement::ExpoEaseInOut,   &EaseImplement::CircleEaseOut};
  for (Ease ease : samples) {
    for (float u : {0.1f, 0.35f, 0.5f, 0.8f}) {
      // Time u * 4 over a duration of 4 is the same fraction as u over 1, so both calls must
      // agree.
      EXPECT_NEAR(ease(u * 4.0f, 1.0f, 2.0f, 4.0f), ease(u, 1.0f, 2.0f, 1.0f), 1e-5);
    }
  }
}

}  // namespace
