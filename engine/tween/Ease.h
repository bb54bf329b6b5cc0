/*
 * Computes easing curves from a time and a curve's name in an enumeration. EaseValue clamps the
 * time once and then dispatches to the formulas in ease_detail, which count on that clamp. Many
 * curves are derived from another: an out curve is its in curve turned about the centre, and
 * several in-out curves join two half-size copies at t = 0.5.
 */
#pragma once

#include <cmath>
#include <optional>
#include <string_view>

namespace engine {

// The named easing curves of tweens. Each maps normalised time [0, 1] to progress, 0 at the
// start and 1 at the end; back and elastic eases overshoot on the way.
enum class Ease {
  // The values start at 0 without gaps and index the name table, so a new ease needs its name at
  // the same position there.
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// How far back eases pull back or run past the end unless a tween sets its own.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Progress of `ease` at `t` (clamped to [0, 1], NaN as 0); `overshoot` shapes the back eases
// only. Inline, so the tween pass compiles it into its loop.
inline float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

// The ease named like its enumerator ("OutQuad"), or nothing.
std::optional<Ease> ParseEase(std::string_view name);
// Gives "Unknown" for a value past the last enumerator.
std::string_view EaseName(Ease ease);

// The curves' formulas.
namespace ease_detail {

inline constexpr float kPi = 3.14159265358979f;

// Multiplies power - 1 times, so `power` must be at least 1.
inline float InPower(float t, int power) {
  float value = t;
  for (int i = 1; i < power; ++i) value *= t;
  return value;
}

inline float OutPower(float t, int power) {
  return 1.0f - InPower(1.0f - t, power);
}

// Each half is a curve at double speed and half height: for t = 0.75 and power 2 the result is 1 -
// 0.25 * 0.5 = 0.875.
inline float InOutPower(float t, int power) {
  if (t < 0.5f) return InPower(2.0f * t, power) * 0.5f;
  return 1.0f - InPower(2.0f - 2.0f * t, power) * 0.5f;
}

// Four parabolas that meet at 1. kScale is kSpan squared, so the first reaches 1 at t = 1 / 2.75;
// the second is centred on 1.5 / 2.75, where it dips to 0.75, and the later dips are shallower.
inline float OutBounce(float t) {
  constexpr float kScale = 7.5625f;
  constexpr float kSpan = 2.75f;
  if (t < 1.0f / kSpan) return kScale * t * t;
  if (t < 2.0f / kSpan) {
    t -= 1.5f / kSpan;
    return kScale * t * t + 0.75f;
  }
  if (t < 2.5f / kSpan) {
    t -= 2.25f / kSpan;
    return kScale * t * t + 0.9375f;
  }
  t -= 2.625f / kSpan;
  return kScale * t * t + 0.984375f;
}

// Negative while t is below s / (s + 1), about 0.63 for the default overshoot, and exactly 1 at t
// = 1 for any `s`.
inline float InBack(float t, float s) {
  return t * t * ((s + 1.0f) * t - s);
}

inline float InOutBack(float t, float s) {
  // Enlarges the overshoot for the halved curves; both halves give 0.5 at t = 0.5 whatever `k` is.
  const float k = s * 1.525f;
  if (t < 0.5f) return 0.5f * (4.0f * t * t * ((k + 1.0f) * 2.0f * t - k));
  const float u = 2.0f * t - 2.0f;
  return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
}

inline float InElastic(float t) {
  // The formula gives about -0.0005 at t = 0, so the ends are returned as they are to make a tween
  // start and finish exactly.
  if (t <= 0.0f || t >= 1.0f) return t;
  return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
}

inline float InOutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t;
  const float wave = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
  if (t < 0.5f) return -0.5f * std::exp2(20.0f * t - 10.0f) * wave;
  return 0.5f * std::exp2(-20.0f * t + 10.0f) * wave + 1.0f;
}

inline float InExpo(float t) {
  // The power alone would start at 1/1024 instead of 0.
  return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
}

inline float InOutExpo(float t) {
  if (t <= 0.0f || t >= 1.0f) return t;
  return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                  : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
}

// Needs t within [-1, 1], or the root is of a negative number and gives NaN.
inline float InCirc(float t) {
  return 1.0f - std::sqrt(1.0f - t * t);
}

inline float InOutCirc(float t) {
  if (t < 0.5f) return 0.5f * InCirc(2.0f * t);
  return 0.5f * (1.0f + std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)));
}

// Turns a curve about its centre, which makes an out curve of an in curve and the reverse.
inline float Mirror(float (*in)(float), float t) {
  return 1.0f - in(1.0f - t);
}

}  // namespace ease_detail

inline float EaseValue(Ease ease, float t, float overshoot) {
  using namespace ease_detail;
  t = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;  // NaN reads as the start
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
      return 0.5f * (1.0f - std::cos(t * kPi));
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      return InExpo(t);
    case Ease::OutExpo:
      return Mirror(InExpo, t);
    case Ease::InOutExpo:
      return InOutExpo(t);
    case Ease::InCirc:
      return InCirc(t);
    case Ease::OutCirc:
      return Mirror(InCirc, t);
    case Ease::InOutCirc:
      return InOutCirc(t);
    case Ease::InBack:
      return InBack(t, overshoot);
    case Ease::OutBack:
      // Mirrored by hand because Mirror takes functions of time alone and InBack also needs the
      // overshoot.
      return 1.0f - InBack(1.0f - t, overshoot);
    case Ease::InOutBack:
      return InOutBack(t, overshoot);
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return Mirror(InElastic, t);
    case Ease::InOutElastic:
      return InOutElastic(t);
    case Ease::InBounce:
      // The bounce is written in its out form, so here the in curve is the derived one.
      return Mirror(OutBounce, t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                      : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
  }
  // Reached only by a value that is no enumerator, which then behaves as Linear.
  return t;
}

}  // namespace engine
