/*
 * Tests the layer that picks easing functions by style, interpolates with them and runs them over
 * time. The reference curves below are written in double and tied to their styles by kStyles, so
 * one loop can check the whole enumeration against them. Later tests cover the lerp overloads,
 * functions built from curves and Bezier values, and the To routines. Those routines are stepped
 * by hand with MoveNext and World::Step, or run by a component, while a Report collects what their
 * callbacks deliver.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "utility/EaseUtility.h"

namespace {

using engine::Curve;
using engine::Vector2;
using engine::Vector3;
using util::EaseFunction;
using util::EaseStyle;
using util::EaseUtility;

constexpr double kPi = std::numbers::pi;

// The curves with b = 0, c = 1, d = 1, written out in double.
double Linear(double u) {
  return u;
}
double QuadIn(double u) {
  return u * u;
}
double QuadOut(double u) {
  // The factored form of 1 - (1 - u)^2.
  return -u * (u - 2);
}
double QuadInOut(double u) {
  const double h = 2 * u;
  // Both halves give 1/2 at h = 1, so the join at u = 0.5 has no jump. The second half reaches 1
  // at h = 2.
  return h < 1 ? h * h / 2 : -((h - 1) * (h - 3) - 1) / 2;
}
double CubicIn(double u) {
  return std::pow(u, 3);
}
double CubicOut(double u) {
  return std::pow(u - 1, 3) + 1;
}
double CubicInOut(double u) {
  const double h = 2 * u;
  // For u = 0.75, h = 1.5 and the result is ((-0.5)^3 + 2) / 2 = 0.9375.
  return h < 1 ? std::pow(h, 3) / 2 : (std::pow(h - 2, 3) + 2) / 2;
}
double QuartIn(double u) {
  return std::pow(u, 4);
}
double QuartOut(double u) {
  // An even power of u - 1 is positive, so it is subtracted from 1; the odd powers in CubicOut and
  // QuintOut are negative and are added.
  return 1 - std::pow(u - 1, 4);
}
double QuartInOut(double u) {
  const double h = 2 * u;
  // The sign of the second half is flipped for the same reason as in QuartOut.
  return h < 1 ? std::pow(h, 4) / 2 : -(std::pow(h - 2, 4) - 2) / 2;
}
double QuintIn(double u) {
  return std::pow(u, 5);
}
double QuintOut(double u) {
  return std::pow(u - 1, 5) + 1;
}
double QuintInOut(double u) {
  const double h = 2 * u;
  return h < 1 ? std::pow(h, 5) / 2 : (std::pow(h - 2, 5) + 2) / 2;
}
double SineIn(double u) {
  return 1 - std::cos(u * kPi / 2);
}
double SineOut(double u) {
  return std::sin(u * kPi / 2);
}
double SineInOut(double u) {
  return -(std::cos(kPi * u) - 1) / 2;
}
double ExpoIn(double u) {
  // Without the zero case the start would be 2^-10 - 0.001, about -0.00002. The end has no special
  // case and stays at 0.999.
  return u == 0 ? 0 : std::pow(2, 10 * (u - 1)) - 0.001;
}
double ExpoOut(double u) {
  // Without the special case the end would be 1 - 2^-10, about 0.99902.
  return u == 1 ? 1 : 1 - std::pow(2, -10 * u);
}
double ExpoInOut(double u) {
  // The formulas below miss both ends by 2^-11, about 0.0005, so the ends are returned directly.
  if (u == 0 || u == 1) return u;
  const double h = 2 * u;
  return h < 1 ? std::pow(2, 10 * (h - 1)) / 2 : (2 - std::pow(2, -10 * (h - 1))) / 2;
}
double CircleIn(double u) {
  return 1 - std::sqrt(1 - u * u);
}
double CircleOut(double u) {
  return std::sqrt(1 - (u - 1) * (u - 1));
}
double CircleInOut(double u) {
  const double h = 2 * u;
  // At h = 1 both roots are zero and both halves give 1/2.
  return h < 1 ? (1 - std::sqrt(1 - h * h)) / 2 : (std::sqrt(1 - (h - 2) * (h - 2)) + 1) / 2;
}
constexpr double kBack = 1.70158;
double BackIn(double u) {
  // Negative while u < kBack / (kBack + 1), about 0.63, which is the dip below the start.
  return u * u * ((kBack + 1) * u - kBack);
}
double BackOut(double u) {
  const double v = u - 1;
  return v * v * ((kBack + 1) * v + kBack) + 1;
}
double BackInOut(double u) {
  // Each half is scaled by 1/2, which would also halve the overshoot. The larger factor, about
  // 2.595, brings it back to about 10 percent of the change.
  const double k = kBack * 1.525;
  const double h = 2 * u;
  if (h < 1) return h * h * ((k + 1) * h - k) / 2;
  const double v = h - 2;
  return (v * v * ((k + 1) * v + k) + 2) / 2;
}
double BounceOut(double u) {
  // 7.5625 is 2.75 squared, so this parabola reaches exactly 1 at u = 1 / 2.75. The later pieces
  // are the same parabola, shifted right and raised.
  if (u < 1 / 2.75) return 7.5625 * u * u;
  if (u < 2 / 2.75) return 7.5625 * std::pow(u - 1.5 / 2.75, 2) + 0.75;
  if (u < 2.5 / 2.75) return 7.5625 * std::pow(u - 2.25 / 2.75, 2) + 0.9375;
  return 7.5625 * std::pow(u - 2.625 / 2.75, 2) + 0.984375;
}
double BounceIn(double u) {
  // BounceOut played backwards and turned upside down.
  return 1 - BounceOut(1 - u);
}
double BounceInOut(double u) {
  // Squeezes BounceIn into the first half and BounceOut into the second. For u = 0.25 this is (1 -
  // BounceOut(0.5)) / 2 = (1 - 0.765625) / 2 = 0.1171875.
  return u < 0.5 ? (1 - BounceOut(1 - 2 * u)) / 2 : BounceOut(2 * u - 1) / 2 + 0.5;
}
// Default shape for c = 1: amplitude 1, period 0.3 (0.45 for InOut), shift a quarter period.
double ElasticIn(double u) {
  // At u = 0 the formula would leave about -0.0005 instead of 0, because the decay factor is still
  // 2^-10 there.
  if (u == 0 || u == 1) return u;
  const double v = u - 1;
  return -std::pow(2, 10 * v) * std::sin((v - 0.075) * 2 * kPi / 0.3);
}
double ElasticOut(double u) {
  if (u == 0 || u == 1) return u;
  // At u = 0 the sine is -1, so the curve starts at 0. At u = 1 the formula would give about
  // 1.0005, hence the special case above.
  return std::pow(2, -10 * u) * std::sin((u - 0.075) * 2 * kPi / 0.3) + 1;
}
double ElasticInOut(double u) {
  if (u == 0 || u == 1) return u;
  // v runs from -1 to 1 and changes sign at the middle. The wave is -1 at v = 0, so both branches
  // give 0.5 there.
  const double v = 2 * u - 1;
  const double wave = std::sin((v - 0.1125) * 2 * kPi / 0.45);
  return v < 0 ? -0.5 * std::pow(2, 10 * v) * wave : 0.5 * std::pow(2, -10 * v) * wave + 1;
}

// One table row: a style, the EaseUtility getter that must return the same function as Get, and
// the double-precision curve it must follow.
struct StyleCase {
  EaseStyle style;
  EaseFunction (*property)();
  double (*reference)(double);
};

// Rows must stay in enumeration order, starting at 0 without gaps, because the test below compares
// each style's number with its row index. The Strong styles share the Quint references.
const StyleCase kStyles[] = {
    {EaseStyle::Linear, &EaseUtility::LinearEaseNone, &Linear},
    {EaseStyle::LinearEaseIn, &EaseUtility::LinearEaseIn, &Linear},
    {EaseStyle::LinearEaseOut, &EaseUtility::LinearEaseOut, &Linear},
    {EaseStyle::LinearEaseInOut, &EaseUtility::LinearEaseInOut, &Linear},
    {EaseStyle::QuadEaseIn, &EaseUtility::QuadEaseIn, &QuadIn},
    {EaseStyle::QuadEaseInOut, &EaseUtility::QuadEaseInOut, &QuadInOut},
    {EaseStyle::QuadEaseOut, &EaseUtility::QuadEaseOut, &QuadOut},
    {EaseStyle::BounceEaseIn, &EaseUtility::BounceEaseIn, &BounceIn},
    {EaseStyle::BounceEaseOut, &EaseUtility::BounceEaseOut, &BounceOut},
    {EaseStyle::BounceEaseInOut, &EaseUtility::BounceEaseInOut, &BounceInOut},
    {EaseStyle::CircleEaseIn, &EaseUtility::CircleEaseIn, &CircleIn},
    {EaseStyle::CircleEaseOut, &EaseUtility::CircleEaseOut, &CircleOut},
    {EaseStyle::CircleEaseInOut, &EaseUtility::CircleEaseInOut, &CircleInOut},
    {EaseStyle::CubicEaseIn, &EaseUtility::CubicEaseIn, &CubicIn},
    {EaseStyle::CubicEaseOut, &EaseUtility::CubicEaseOut, &CubicOut},
    {EaseStyle::CubicEaseInOut, &EaseUtility::CubicEaseInOut, &CubicInOut},
    {EaseStyle::ElasticEaseIn, &EaseUtility::ElasticEaseIn, &ElasticIn},
    {EaseStyle::ElasticEaseOut, &EaseUtility::ElasticEaseOut, &ElasticOut},
    {EaseStyle::ElasticEaseInOut, &EaseUtility::ElasticEaseInOut, &ElasticInOut},
    {EaseStyle::ExpoEaseIn, &EaseUtility::ExpoEaseIn, &ExpoIn},
    {EaseStyle::ExpoEaseOut, &EaseUtility::ExpoEaseOut, &ExpoOut},
    {EaseStyle::ExpoEaseInOut, &EaseUtility::ExpoEaseInOut, &ExpoInOut},
    {EaseStyle::BackEaseIn, &EaseUtility::BackEaseIn, &BackIn},
    {EaseStyle::BackEaseOut, &EaseUtility::BackEaseOut, &BackOut},
    {EaseStyle::BackEaseInOut, &EaseUtility::BackEaseInOut, &BackInOut},
    {EaseStyle::QuartEaseIn, &EaseUtility::QuartEaseIn, &QuartIn},
    {EaseStyle::QuartEaseOut, &EaseUtility::QuartEaseOut, &QuartOut},
    {EaseStyle::QuartEaseInOut, &EaseUtility::QuartEaseInOut, &QuartInOut},
    {EaseStyle::QuintEaseIn, &EaseUtility::QuintEaseIn, &QuintIn},
    {EaseStyle::QuintEaseOut, &EaseUtility::QuintEaseOut, &QuintOut},
    {EaseStyle::QuintEaseInOut, &EaseUtility::QuintEaseInOut, &QuintInOut},
    {EaseStyle::SineEaseIn, &EaseUtility::SineEaseIn, &SineIn},
    {EaseStyle::SineEaseOut, &EaseUtility::SineEaseOut, &SineOut},
    {EaseStyle::SineEaseInOut, &EaseUtility::SineEaseInOut, &SineInOut},
    {EaseStyle::StrongEaseIn, &EaseUtility::StrongEaseIn, &QuintIn},
    {EaseStyle::StrongEaseOut, &EaseUtility::StrongEaseOut, &QuintOut},
    {EaseStyle::StrongEaseInOut, &EaseUtility::StrongEaseInOut, &QuintInOut},
};

TEST(EaseUtility, EveryStyleFollowsItsEquation) {
  int nextValue = 0;
  for (const StyleCase& row : kStyles) {
    EXPECT_EQ(static_cast<int>(row.style), nextValue++) << "table out of enumeration order";
    // Fatal, because the function is called further down.
    ASSERT_NE(EaseUtility::Get(row.style), nullptr);
    EXPECT_EQ(EaseUtility::Get(row.style), row.property());
    for (float t : {0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f, 1.0f}) {
      // The references run from 0 to 1, so they are scaled to the range 2 to 12.
      const double expected = 2.0 + 10.0 * row.reference(t);
      EXPECT_NEAR(EaseUtility::EasedLerp(2.0f, 12.0f, t, row.style), expected, 1e-4)
          << "style " << static_cast<int>(row.style) << " at t = " << t;
      // The raw function takes the change, 10, where EasedLerp takes the end, 12.
      EXPECT_NEAR(EaseUtility::Get(row.style)(t, 2.0f, 10.0f, 1.0f), expected, 1e-4)
          << "style " << static_cast<int>(row.style) << " at t = " << t;
    }
  }
}

TEST(EaseUtility, EndpointsAreExactExceptExpoIn) {
  for (const StyleCase& row : kStyles) {
    const int style = static_cast<int>(row.style);
    EXPECT_NEAR(EaseUtility::EasedLerp(0.0f, 10.0f, 0.0f, row.style), 0.0f, 1e-5) << style;
    // This curve ends at 0.999 of the change, so its end is checked separately below.
    if (row.style == EaseStyle::ExpoEaseIn) continue;
    EXPECT_NEAR(EaseUtility::EasedLerp(0.0f, 10.0f, 1.0f, row.style), 10.0f, 1e-5) << style;
  }
  EXPECT_FLOAT_EQ(EaseUtility::EasedLerp(0.0f, 10.0f, 1.0f, EaseStyle::ExpoEaseIn), 9.99f);
  // Just after the start 2^(10 * (u - 1)) is still below 0.001, so the curve dips under its start
  // value.
  EXPECT_LT(EaseUtility::EasedLerp(0.0f, 10.0f, 1e-4f, EaseStyle::ExpoEaseIn), 0.0f);
}

TEST(EaseUtility, GetGivesNoFunctionOutsideTheEnumeration) {
  // The styles are numbered 0 to 36, so -1 and 37 are the nearest values outside.
  for (int value : {-1, 37, 1000, INT_MIN, INT_MAX}) {
    EXPECT_EQ(EaseUtility::Get(static_cast<EaseStyle>(value)), nullptr) << value;
  }
  EXPECT_EQ(EaseUtility::Get(EaseStyle::Linear), EaseUtility::LinearEaseNone());
}

TEST(EaseUtility, EasedLerpWithUnknownStyleRaisesInsteadOfCalling) {
  const auto unknown = static_cast<EaseStyle>(37);
  EXPECT_THROW(EaseUtility::EasedLerp(0.0f, 1.0f, 0.5f, unknown), engine::ArgumentOutOfRangeError);
  EXPECT_THROW(EaseUtility::EasedLerp(Vector2{}, Vector2{1, 1}, 0.5f, unknown),
               engine::ArgumentOutOfRangeError);
  EXPECT_THROW(EaseUtility::EasedLerp(Vector3{}, Vector3{1, 1, 1}, 0.5f, unknown),
               engine::ArgumentOutOfRangeError);
}

TEST(EaseUtility, EasedLerpExtrapolatesOutsideUnitTime) {
  EXPECT_FLOAT_EQ(EaseUtility::EasedLerp(2.0f, 6.0f, 1.5f, EaseStyle::Linear), 8.0f);
  EXPECT_FLOAT_EQ(EaseUtility::EasedLerp(2.0f, 6.0f, -0.5f, EaseStyle::Linear), 0.0f);
  // The square of 1.5 is 2.25, so the result is 2 + 4 * 2.25 = 11.
  EXPECT_FLOAT_EQ(EaseUtility::EasedLerp(2.0f, 6.0f, 1.5f, EaseStyle::QuadEaseIn), 11.0f);
}

TEST(EaseUtility, VectorFormsEaseEachComponentAlike) {
  const float t = 0.3f;
  const auto ease = [t](float from, float to) {
    return EaseUtility::EasedLerp(from, to, t, EaseStyle::BackEaseOut);
  };
  const Vector2 flat =
      EaseUtility::EasedLerp(Vector2{1, -2}, Vector2{5, 8}, t, EaseStyle::BackEaseOut);
  // Compared exactly: each component must equal the scalar overload's result for the same time and
  // style.
  EXPECT_EQ(flat, (Vector2{ease(1, 5), ease(-2, 8)}));
  const Vector3 solid =
      EaseUtility::EasedLerp(Vector3{1, -2, 3}, Vector3{5, 8, -7}, t, EaseStyle::BackEaseOut);
  EXPECT_EQ(solid, (Vector3{ease(1, 5), ease(-2, 8), ease(3, -7)}));
}

TEST(EaseUtility, CurveLerpMapsTheCurveOntoTheRange) {
  const Curve curve = Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  // Flat-tangent Hermite: 3t^2 - 2t^3.
  EXPECT_FLOAT_EQ(EaseUtility::EasedLerp(10.0f, 20.0f, 0.25f, curve), 11.5625f);
  EXPECT_EQ(EaseUtility::EasedLerp(Vector2{0, 10}, Vector2{4, 20}, 0.5f, curve), (Vector2{2, 15}));
  // At time 1 the curve is 1, so the end vector comes back.
  EXPECT_EQ(EaseUtility::EasedLerp(Vector3{0, 10, -1}, Vector3{4, 20, -3}, 1.0f, curve),
            (Vector3{4, 20, -3}));
}

TEST(EaseUtility, FromCurveReadsTheCurveAtCurrentOnly) {
  const auto ease = EaseUtility::FromCurve(Curve::Linear(0.0f, 1.0f, 2.0f, 5.0f));
  // The line from (0, 1) to (2, 5) has the value 3 at time 1. Start, change and duration do not
  // affect the result, not even a zero duration.
  EXPECT_FLOAT_EQ(ease(1.0f, 100.0f, -50.0f, 0.0f), 3.0f);
  EXPECT_FLOAT_EQ(ease(0.5f, -7.0f, 9.0f, 3.0f), 2.0f);
}

TEST(EaseUtility, ScalingCurvesTreatTheThirdArgumentAsTheEnd) {
  const Curve doubling = Curve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
  for (const auto& ease :
       {EaseUtility::FromScalingCurve(doubling), EaseUtility::FromVerticalScalingCurve(doubling)}) {
    // The curve gives 0.5 at 0.25, so the result is 10 + (20 - 10) * 0.5 = 15. Reading 20 as a
    // change would give 20.
    EXPECT_FLOAT_EQ(ease(0.25f, 10.0f, 20.0f, 1.0f), 15.0f);
    // Time is divided by the duration first: 0.5 / 2 = 0.25, the same point as above.
    EXPECT_FLOAT_EQ(ease(0.5f, 10.0f, 20.0f, 2.0f), 15.0f);
    // No clamping: a curve above 1 carries the value past the end.
    EXPECT_FLOAT_EQ(ease(1.0f, 10.0f, 20.0f, 1.0f), 30.0f);
    // No duration: the end itself.
    EXPECT_EQ(ease(0.5f, 10.0f, 20.0f, 0.0f), 20.0f);
    EXPECT_EQ(ease(0.5f, 10.0f, 20.0f, -1.0f), 20.0f);
  }
}

TEST(EaseUtility, CubicBezierBlendsFourControlValues) {
  const auto ease = EaseUtility::CubicBezier(0.0f, 0.1f, 0.9f, 1.0f);
  EXPECT_FLOAT_EQ(ease(0.0f, 5.0f, 10.0f, 2.0f), 5.0f);
  // The blend is 3 * 0.5625 * 0.25 * 0.1 + 3 * 0.75 * 0.0625 * 0.9 + 0.015625 = 0.184375, and 5 +
  // 10 * 0.184375 = 6.84375. The third argument is a change here, not an end.
  EXPECT_FLOAT_EQ(ease(0.5f, 5.0f, 10.0f, 2.0f), 6.84375f);  // u = 0.25
  EXPECT_FLOAT_EQ(ease(1.0f, 5.0f, 10.0f, 2.0f), 10.0f);     // u = 0.5
  EXPECT_FLOAT_EQ(ease(2.0f, 5.0f, 10.0f, 2.0f), 15.0f);
  const auto lifted = EaseUtility::CubicBezier(1.0f, 2.0f, -1.0f, 3.0f);
  // The outer control values set the ends, so a first value of 1 starts the curve at start plus
  // change.
  EXPECT_FLOAT_EQ(lifted(0.0f, 0.0f, 1.0f, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(lifted(1.0f, 0.0f, 1.0f, 1.0f), 3.0f);
}

// Only a zero duration, where u would be 0 / 0, is guarded: like the scaling curves and To,
// it gives the end (u = 1). Every other duration, a negative one too, follows the formula.
TEST(EaseUtility, CubicBezierFollowsTheFormulaForNegativeDurations) {
  const auto lifted = EaseUtility::CubicBezier(1.0f, 2.0f, -1.0f, 3.0f);
  // The four terms are 3.375 - 6.75 - 1.125 - 0.375 = -4.875, times the change of 10.
  EXPECT_FLOAT_EQ(lifted(0.5f, 0.0f, 10.0f, -1.0f), -48.75f);  // u = -0.5
  EXPECT_FLOAT_EQ(lifted(-1.0f, 2.0f, 10.0f, -1.0f), 32.0f);   // u = 1
  EXPECT_FLOAT_EQ(lifted(0.0f, 2.0f, 10.0f, 0.0f), 32.0f);
  EXPECT_FLOAT_EQ(lifted(0.0f, 2.0f, 10.0f, -0.0f), 32.0f);
  EXPECT_FLOAT_EQ(lifted(5.0f, 2.0f, 10.0f, 0.0f), 32.0f);
  // A finite time over an infinite duration gives u = 0, so the first control value applies: 2 +
  // 10 * 1 = 12.
  EXPECT_FLOAT_EQ(lifted(5.0f, 2.0f, 10.0f, std::numeric_limits<float>::infinity()), 12.0f);
}

// Records what a To routine reports.
template <class T>
struct Report {
  std::vector<T> values;
  int completions = 0;

  std::function<void(T)> Update() {
    // The callback holds a pointer to this Report, so the Report must stay in place and outlive
    // any routine that may still call it.
    return [this](T value) { values.push_back(value); };
  }
  std::function<void()> Complete() {
    return [this] { ++completions; };
  }
};

TEST(EaseUtility, ToReportsEachFrameAndEndsOnTheFifthStep) {
  engine::World world;
  world.Step(0.25f);  // a frame time is already present before the first step
  Report<float> report;
  auto routine = EaseUtility::To(2.0f, 12.0f, 1.0f, EaseStyle::QuadEaseOut, report.Update(),
                                 report.Complete());
  for (std::size_t step = 1; step <= 4; ++step) {
    // The first call reports the start value; time passed before it must not count. Each later
    // call reports the value after one more quarter second.
    EXPECT_TRUE(routine.MoveNext());
    EXPECT_EQ(report.values.size(), step);
    EXPECT_EQ(report.completions, 0);
    world.Step(0.25f);
  }
  EXPECT_FALSE(routine.MoveNext());
  ASSERT_EQ(report.values.size(), 5u);
  // QuadOut at 0, 0.25, 0.5 and 0.75 is 0, 0.4375, 0.75 and 0.9375, scaled by 10 and added to 2.
  const float expected[] = {2.0f, 6.375f, 9.5f, 11.375f};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(report.values[i], expected[i]) << i;
  // The last value is compared exactly, unlike the intermediate ones.
  EXPECT_EQ(report.values[4], 12.0f);
  EXPECT_EQ(report.completions, 1);
}

TEST(EaseUtility, ToWithoutDurationEndsOnItsFirstStep) {
  engine::World world;
  for (float duration : {0.0f, -1.0f}) {
    Report<float> report;
    auto routine = EaseUtility::To(2.0f, 12.0f, duration, EaseStyle::BackEaseIn, report.Update(),
                                   report.Complete());
    EXPECT_FALSE(routine.MoveNext());
    // The end is the only value reported; the start is skipped.
    EXPECT_EQ(report.values, std::vector<float>{12.0f});
    EXPECT_EQ(report.completions, 1);
  }
}

TEST(EaseUtility, ToStoppedEarlyNeverReportsTheEnd) {
  engine::World world;
  Report<float> report;
  auto routine =
      EaseUtility::To(0.0f, 1.0f, 1.0f, EaseStyle::Linear, report.Update(), report.Complete());
  EXPECT_TRUE(routine.MoveNext());
  world.Step(0.25f);
  EXPECT_TRUE(routine.MoveNext());
  // Disposing a suspended routine neither reports the end value nor calls the completion callback.
  routine.Dispose();
  EXPECT_EQ(report.values, (std::vector<float>{0.0f, 0.25f}));
  EXPECT_EQ(report.completions, 0);
}

TEST(EaseUtility, ToFreezesWhenTimeIsStopped) {
  engine::World world;
  // With a time scale of 0 the steps add no elapsed time, so the routine stays at its start and
  // does not finish.
  engine::Time::SetTimeScale(0.0f);
  Report<float> report;
  auto routine =
      EaseUtility::To(3.0f, 5.0f, 0.5f, EaseStyle::Linear, report.Update(), report.Complete());
  for (int frame = 0; frame < 6; ++frame) {
    EXPECT_TRUE(routine.MoveNext());
    world.Step(0.25f);
  }
  EXPECT_EQ(report.values, std::vector<float>(6, 3.0f));
  EXPECT_EQ(report.completions, 0);
}

TEST(EaseUtility, ToOnVectorsReportsVectorsAndEndsExactly) {
  engine::World world;
  Report<Vector3> report;
  const Vector3 start{0, 10, -2};
  const Vector3 end{4, 2, 6};
  auto routine = EaseUtility::To(start, end, 0.5f, EaseStyle::LinearEaseInOut, report.Update(),
                                 report.Complete());
  EXPECT_TRUE(routine.MoveNext());
  world.Step(0.25f);
  EXPECT_TRUE(routine.MoveNext());
  world.Step(0.25f);
  EXPECT_FALSE(routine.MoveNext());
  // Halfway, each component is the mean of its start and end: (2, 6, 2).
  EXPECT_EQ(report.values, (std::vector<Vector3>{start, Vector3{2, 6, 2}, end}));
  EXPECT_EQ(report.completions, 1);
}

TEST(EaseUtility, ToRunsWithoutCallbacksAndCannotBeReset) {
  engine::World world;
  auto routine = EaseUtility::To(0.0f, 1.0f, 0.25f, EaseStyle::SineEaseOut);
  EXPECT_TRUE(routine.MoveNext());
  world.Step(0.25f);
  EXPECT_FALSE(routine.MoveNext());

  auto vectors = EaseUtility::To(Vector3{}, Vector3{1, 1, 1}, 1.0f, EaseStyle::QuadEaseIn);
  EXPECT_TRUE(vectors.MoveNext());
  try {
    vectors.Reset();
    // Reached only if Reset returns normally, so a missing exception fails the test.
    ADD_FAILURE() << "Reset should be refused";
  } catch (const engine::NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "not supported");
  }
}

// An empty component, needed only as the owner that StartRoutine is called on.
class Host : public engine::Component {};

TEST(EaseUtility, ToRunsAsAnEngineRoutineUntilItsHostGoesAway) {
  engine::World world;
  engine::SceneObject& finisher = engine::SceneObject::Create("finisher");
  Report<float> finished;
  finisher.AddComponent<Host>().StartRoutine(
      EaseUtility::To(0.0f, 8.0f, 1.0f, EaseStyle::Linear, finished.Update(), finished.Complete()));
  engine::SceneObject& quitter = engine::SceneObject::Create("quitter");
  Report<float> stopped;
  quitter.AddComponent<Host>().StartRoutine(
      EaseUtility::To(0.0f, 8.0f, 1.0f, EaseStyle::Linear, stopped.Update(), stopped.Complete()));

  world.Step(0.25f);
  // By now both routines have reported 0 and 2. Deactivating the object ends its routine without a
  // completion call.
  quitter.SetActive(false);
  // Three of these frames bring the other routine to 8; the remaining two check that a finished
  // routine reports nothing more.
  for (int frame = 0; frame < 5; ++frame) world.Step(0.25f);

  EXPECT_EQ(finished.values, (std::vector<float>{0, 2, 4, 6, 8}));
  EXPECT_EQ(finished.completions, 1);
  EXPECT_EQ(stopped.values, (std::vector<float>{0, 2}));
  EXPECT_EQ(stopped.completions, 0);
}

}  // namespace
