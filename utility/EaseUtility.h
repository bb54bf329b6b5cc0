#pragma once

#include <functional>

#include "engine/animation/Curve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Enumerator.h"
#include "utility/EaseImplement.h"
#include "utility/EaseStyle.h"

namespace util {

// An easing function (current, initialValue, totalChange, duration) -> value.
using EaseDelegate = std::function<float(float, float, float, float)>;
// The form of the per-style functions: a plain function, cheap to keep and call.
using EaseFunction = float (*)(float current, float initialValue, float totalChange,
                               float duration);

// Eased interpolation by style or curve, and routines that animate a value over time.
class EaseUtility {
 public:
  static EaseFunction LinearEaseNone() { return &EaseImplement::LinearEaseNone; }
  static EaseFunction LinearEaseIn() { return &EaseImplement::LinearEaseIn; }
  static EaseFunction LinearEaseOut() { return &EaseImplement::LinearEaseOut; }
  static EaseFunction LinearEaseInOut() { return &EaseImplement::LinearEaseInOut; }
  static EaseFunction BackEaseIn() { return &EaseImplement::BackEaseIn; }
  static EaseFunction BackEaseOut() { return &EaseImplement::BackEaseOut; }
  static EaseFunction BackEaseInOut() { return &EaseImplement::BackEaseInOut; }
  static EaseFunction BounceEaseIn() { return &EaseImplement::BounceEaseIn; }
  static EaseFunction BounceEaseOut() { return &EaseImplement::BounceEaseOut; }
  static EaseFunction BounceEaseInOut() { return &EaseImplement::BounceEaseInOut; }
  static EaseFunction CircleEaseIn() { return &EaseImplement::CircleEaseIn; }
  static EaseFunction CircleEaseOut() { return &EaseImplement::CircleEaseOut; }
  static EaseFunction CircleEaseInOut() { return &EaseImplement::CircleEaseInOut; }
  static EaseFunction CubicEaseIn() { return &EaseImplement::CubicEaseIn; }
  static EaseFunction CubicEaseOut() { return &EaseImplement::CubicEaseOut; }
  static EaseFunction CubicEaseInOut() { return &EaseImplement::CubicEaseInOut; }
  static EaseFunction ElasticEaseIn() { return &EaseImplement::ElasticEaseIn; }
  static EaseFunction ElasticEaseOut() { return &EaseImplement::ElasticEaseOut; }
  static EaseFunction ElasticEaseInOut() { return &EaseImplement::ElasticEaseInOut; }
  static EaseFunction ExpoEaseIn() { return &EaseImplement::ExpoEaseIn; }
  static EaseFunction ExpoEaseOut() { return &EaseImplement::ExpoEaseOut; }
  static EaseFunction ExpoEaseInOut() { return &EaseImplement::ExpoEaseInOut; }
  static EaseFunction QuadEaseIn() { return &EaseImplement::QuadEaseIn; }
  static EaseFunction QuadEaseOut() { return &EaseImplement::QuadEaseOut; }
  static EaseFunction QuadEaseInOut() { return &EaseImplement::QuadEaseInOut; }
  static EaseFunction QuartEaseIn() { return &EaseImplement::QuartEaseIn; }
  static EaseFunction QuartEaseOut() { return &EaseImplement::QuartEaseOut; }
  static EaseFunction QuartEaseInOut() { return &EaseImplement::QuartEaseInOut; }
  static EaseFunction QuintEaseIn() { return &EaseImplement::QuintEaseIn; }
  static EaseFunction QuintEaseOut() { return &EaseImplement::QuintEaseOut; }
  static EaseFunction QuintEaseInOut() { return &EaseImplement::QuintEaseInOut; }
  static EaseFunction SineEaseIn() { return &EaseImplement::SineEaseIn; }
  static EaseFunction SineEaseOut() { return &EaseImplement::SineEaseOut; }
  static EaseFunction SineEaseInOut() { return &EaseImplement::SineEaseInOut; }
  static EaseFunction StrongEaseIn() { return &EaseImplement::StrongEaseIn; }
  static EaseFunction StrongEaseOut() { return &EaseImplement::StrongEaseOut; }
  static EaseFunction StrongEaseInOut() { return &EaseImplement::StrongEaseInOut; }

  // The function of a style; nullptr for a value outside the enumeration.
  static EaseFunction Get(EaseStyle style);

  // Get(easeStyle)(t, from, to - from, 1). t is not clamped: outside 0..1 the formula
  // extrapolates. An unknown style raises ArgumentOutOfRangeError.
  static float EasedLerp(float from, float to, float t, EaseStyle easeStyle);
  static engine::Vector2 EasedLerp(engine::Vector2 from, engine::Vector2 to, float t,
                                   EaseStyle easeStyle);
  static engine::Vector3 EasedLerp(engine::Vector3 from, engine::Vector3 to, float t,
                                   EaseStyle easeStyle);

  // from + (to - from) * curve(t): the curve gives the eased fraction.
  static float EasedLerp(float from, float to, float t, const engine::Curve& curve);
  static engine::Vector2 EasedLerp(engine::Vector2 from, engine::Vector2 to, float t,
                                   const engine::Curve& curve);
  static engine::Vector3 EasedLerp(engine::Vector3 from, engine::Vector3 to, float t,
                                   const engine::Curve& curve);

  // curve(current); the other arguments are ignored.
  static EaseDelegate FromCurve(engine::Curve curve);
  // Both treat the third argument as the end value: initialValue + (end - initialValue) *
  // curve(current / duration), or the end value itself when duration <= 0.
  static EaseDelegate FromScalingCurve(engine::Curve curve);
  static EaseDelegate FromVerticalScalingCurve(engine::Curve curve);
  // A cubic Bezier through p0..p3 over u = current / duration, scaled by totalChange and
  // offset by initialValue. A zero duration gives the end (u = 1); any other duration,
  // negative ones too, follows the formula.
  static EaseDelegate CubicBezier(float p0, float p1, float p2, float p3);

  // Animates start -> end over dur seconds of scaled frame time, one step per frame. Each
  // step reports the eased value; the last reports exactly `end`, then calls onComplete.
  static engine::Enumerator To(float start, float end, float dur, EaseStyle ease,
                               std::function<void(float)> onUpdate = nullptr,
                               std::function<void()> onComplete = nullptr);
  static engine::Enumerator To(engine::Vector3 start, engine::Vector3 end, float dur,
                               EaseStyle ease,
                               std::function<void(engine::Vector3)> onUpdate = nullptr,
                               std::function<void()> onComplete = nullptr);

 private:
  [[noreturn]] static void ThrowUnknownStyle(EaseStyle style);
};

// A switch rather than a table, so that a call with a known style compiles to its formula.
inline float EaseUtility::EasedLerp(float from, float to, float t, EaseStyle easeStyle) {
  switch (easeStyle) {
    case EaseStyle::Linear:
      return EaseImplement::LinearEaseNone(t, from, to - from, 1.0f);
    case EaseStyle::LinearEaseIn:
      return EaseImplement::LinearEaseIn(t, from, to - from, 1.0f);
    case EaseStyle::LinearEaseOut:
      return EaseImplement::LinearEaseOut(t, from, to - from, 1.0f);
    case EaseStyle::LinearEaseInOut:
      return EaseImplement::LinearEaseInOut(t, from, to - from, 1.0f);
    case EaseStyle::QuadEaseIn:
      return EaseImplement::QuadEaseIn(t, from, to - from, 1.0f);
    case EaseStyle::QuadEaseInOut:
      return EaseImplement::QuadEaseInOut(t, from, to - from, 1.0f);
    case EaseStyle::QuadEaseOut:
      return EaseImplement::QuadEaseOut(t, from, to - from, 1.0f);
    case EaseStyle::BounceEaseIn:
      return EaseImplement::BounceEaseIn(t, from, to - from, 1.0f);
    case EaseStyle::BounceEaseOut:
      return EaseImplement::BounceEaseOut(t, from, to - from, 1.0f);
    case EaseStyle::BounceEaseInOut:
      return EaseImplement::BounceEaseInOut(t, from, to - from, 1.0f);
    case EaseStyle::CircleEaseIn:
      return EaseImplement::CircleEaseIn(t, from, to - from, 1.0f);
    case EaseStyle::CircleEaseOut:
      return EaseImplement::CircleEaseOut(t, from, to - from, 1.0f);
    case EaseStyle::CircleEaseInOut:
      return EaseImplement::CircleEaseInOut(t, from, to - from, 1.0f);
    case EaseStyle::CubicEaseIn:
      return EaseImplement::CubicEaseIn(t, from, to - from, 1.0f);
    case EaseStyle::CubicEaseOut:
      return EaseImplement::CubicEaseOut(t, from, to - from, 1.0f);
    case EaseStyle::CubicEaseInOut:
      return EaseImplement::CubicEaseInOut(t, from, to - from, 1.0f);
    case EaseStyle::ElasticEaseIn:
      return EaseImplement::ElasticEaseIn(t, from, to - from, 1.0f);
    case EaseStyle::ElasticEaseOut:
      return EaseImplement::ElasticEaseOut(t, from, to - from, 1.0f);
    case EaseStyle::ElasticEaseInOut:
      return EaseImplement::ElasticEaseInOut(t, from, to - from, 1.0f);
    case EaseStyle::ExpoEaseIn:
      return EaseImplement::ExpoEaseIn(t, from, to - from, 1.0f);
    case EaseStyle::ExpoEaseOut:
      return EaseImplement::ExpoEaseOut(t, from, to - from, 1.0f);
    case EaseStyle::ExpoEaseInOut:
      return EaseImplement::ExpoEaseInOut(t, from, to - from, 1.0f);
    case EaseStyle::BackEaseIn:
      return EaseImplement::BackEaseIn(t, from, to - from, 1.0f);
    case EaseStyle::BackEaseOut:
      return EaseImplement::BackEaseOut(t, from, to - from, 1.0f);
    case EaseStyle::BackEaseInOut:
      return EaseImplement::BackEaseInOut(t, from, to - from, 1.0f);
    case EaseStyle::QuartEaseIn:
      return EaseImplement::QuartEaseIn(t, from, to - from, 1.0f);
    case EaseStyle::QuartEaseOut:
      return EaseImplement::QuartEaseOut(t, from, to - from, 1.0f);
    case EaseStyle::QuartEaseInOut:
      return EaseImplement::QuartEaseInOut(t, from, to - from, 1.0f);
    case EaseStyle::QuintEaseIn:
      return EaseImplement::QuintEaseIn(t, from, to - from, 1.0f);
    case EaseStyle::QuintEaseOut:
      return EaseImplement::QuintEaseOut(t, from, to - from, 1.0f);
    case EaseStyle::QuintEaseInOut:
      return EaseImplement::QuintEaseInOut(t, from, to - from, 1.0f);
    case EaseStyle::SineEaseIn:
      return EaseImplement::SineEaseIn(t, from, to - from, 1.0f);
    case EaseStyle::SineEaseOut:
      return EaseImplement::SineEaseOut(t, from, to - from, 1.0f);
    case EaseStyle::SineEaseInOut:
      return EaseImplement::SineEaseInOut(t, from, to - from, 1.0f);
    case EaseStyle::StrongEaseIn:
      return EaseImplement::StrongEaseIn(t, from, to - from, 1.0f);
    case EaseStyle::StrongEaseOut:
      return EaseImplement::StrongEaseOut(t, from, to - from, 1.0f);
    case EaseStyle::StrongEaseInOut:
      return EaseImplement::StrongEaseInOut(t, from, to - from, 1.0f);
  }
  ThrowUnknownStyle(easeStyle);
}

inline engine::Vector2 EaseUtility::EasedLerp(engine::Vector2 from, engine::Vector2 to, float t,
                                              EaseStyle easeStyle) {
  return {EasedLerp(from.x, to.x, t, easeStyle), EasedLerp(from.y, to.y, t, easeStyle)};
}

inline engine::Vector3 EaseUtility::EasedLerp(engine::Vector3 from, engine::Vector3 to, float t,
                                              EaseStyle easeStyle) {
  return {EasedLerp(from.x, to.x, t, easeStyle), EasedLerp(from.y, to.y, t, easeStyle),
          EasedLerp(from.z, to.z, t, easeStyle)};
}

}  // namespace util
