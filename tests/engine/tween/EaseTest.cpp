/*
 * Checks the easing curves first against single points worked out by hand, then against rules that
 * hold for the whole enum, and last for the effect of the overshoot argument. The points catch a
 * wrong formula, while the sweep catches a curve with wrong ends, unclamped time or a name that
 * does not parse back. EaseValue takes the overshoot as an optional third argument, and the tables
 * rely on its default.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

// Values worked out by hand from each curve's formula.
TEST(EaseTest, KnownPoints) {
  // The back curves' expected values are built from the default overshoot, so they follow if that
  // constant changes.
  const float s = kDefaultOvershoot;
  // In-out curves have separate formulas below and above one half, so points are needed on both
  // sides: InOutQuad gives 2 * 0.0625 = 0.125 at 0.25 and the mirrored 0.875 at 0.75. Bounce
  // curves are split further: OutBounce at 0.5 falls in the second arc, 0.015625 + 0.75 =
  // 0.765625.
  const EasePoint points[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::sqrt(0.5f))},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.75f, 1.0f - 0.5f * 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 16.0f * 0.0009765625f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.5f * 0.03125f},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutCirc, 0.4f, 0.8f},
      {Ease::InOutCirc, 0.5f, 0.5f},
      {Ease::InBack, 0.5f, 0.125f * (s + 1.0f) - 0.25f * s},
      {Ease::OutBack, 0.5f, 1.0f - (0.125f * (s + 1.0f) - 0.25f * s)},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::OutElastic, 0.1f, 1.0f + 0.5f * std::sin(0.25f * 2.0f * 3.14159265f / 3.0f)},
      {Ease::InElastic, 0.9f, -0.5f * std::sin(-1.75f * 2.0f * 3.14159265f / 3.0f)},
      {Ease::InOutElastic, 0.5f, 0.5f * std::sin(-1.125f * 2.0f * 3.14159265f / 4.5f) + 1.0f},
      {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
      {Ease::OutBounce, 0.5f, 7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.0f) + 0.75f},
      {Ease::InBounce, 0.8f, 1.0f - 7.5625f * 0.04f},
      {Ease::InOutBounce, 0.5f, 0.5f},
      // The other half of each in-out ease.
      {Ease::InOutSine, 0.75f, 0.5f * (1.0f + std::sqrt(0.5f))},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InOutQuint, 0.75f, 0.984375f},
      {Ease::InOutExpo, 0.75f, 1.0f - 0.015625f},
      {Ease::InOutCirc, 0.25f, 0.5f * (1.0f - std::sqrt(0.75f))},
      {Ease::InOutBack, 0.25f, 0.125f * ((s * 1.525f + 1.0f) * 0.5f - s * 1.525f)},
      {Ease::InOutElastic, 0.25f, -0.5f * 0.03125f * std::sin(-6.125f * 2.0f * 3.14159265f / 4.5f)},
      {Ease::InOutBounce, 0.25f,
       0.5f * (1.0f - (7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.0f) + 0.75f))},
  };
  for (const EasePoint& point : points) {
    EXPECT_NEAR(EaseValue(point.ease, point.t), point.expected, 1e-5f)
        << EaseName(point.ease) << " at " << point.t;
  }
}

TEST(EaseTest, EveryEaseRunsFromZeroToOneAndClampsItsTime) {
  // Relies on the enumerators running without gaps from 0 and on InOutBounce being the last; an
  // ease added after it would not be covered.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-5f) << EaseName(ease);
    EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-5f) << EaseName(ease);
    // Exact equality is right here, because a clamped time makes both calls evaluate the same
    // input.
    EXPECT_EQ(EaseValue(ease, -2.0f), EaseValue(ease, 0.0f)) << EaseName(ease);
    EXPECT_EQ(EaseValue(ease, 7.0f), EaseValue(ease, 1.0f)) << EaseName(ease);
    // A time that is not a number counts as 0 and must not spread into the result.
    EXPECT_EQ(EaseValue(ease, std::nanf("")), EaseValue(ease, 0.0f)) << EaseName(ease);
    EXPECT_EQ(ParseEase(EaseName(ease)), ease);
  }
  // An unknown name gives an empty optional and no fallback ease.
  EXPECT_FALSE(ParseEase("OutWobble").has_value());
}

TEST(EaseTest, OvershootShapesTheBackEases) {
  // Out-back peaks above 1 by more as the overshoot grows; 0 turns it into out-cubic.
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f, 3.0f), EaseValue(Ease::OutBack, 0.7f, 1.0f));
  // With overshoot s the value at 0.7 is 0.973 + 0.063 * s: 1.162 for 3 and 1.036 for 1, so it
  // passes 1 once s exceeds about 0.43.
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_NEAR(EaseValue(Ease::OutBack, 0.4f, 0.0f), EaseValue(Ease::OutCubic, 0.4f), 1e-6f);
  // In-back first pulls below the start: at 0.2 it is 0.008 - 0.032 * s, negative for an overshoot
  // above 0.25.
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
}

}  // namespace
}  // namespace engine
