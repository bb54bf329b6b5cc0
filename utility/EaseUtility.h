/*
 * Maps an EaseStyle to its formula in EaseImplement and blends floats and vectors with it. Get and
 * the style overloads of EasedLerp go through WithFunction, whose switch hands the chosen function
 * to the caller's lambda as a template argument. The vector overloads work through the float one,
 * component by component, while the curve overloads bypass styles altogether. The delegates and
 * the To routines are only declared here; their bodies are in EaseUtility.cpp. The class has no
 * data members and its functions are static, so no set-up is needed before a call.
 */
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
  // These getters return a formula's address without calling it, for code that knows its ease when
  // it is written. The pointer also converts to an EaseDelegate where one is wanted. They are
  // independent of the switch in WithFunction: a style needs a case there even when its function
  // has a getter here.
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
  static constexpr EaseFunction Get(EaseStyle style);

  // Get(easeStyle)(t, from, to - from, 1). t is not clamped: outside 0..1 the formula
  // extrapolates. An unknown style raises ArgumentOutOfRangeError.
  static float EasedLerp(float from, float to, float t, EaseStyle easeStyle);
  // Each component is eased on its own with the same t, so the formula runs twice, each time with
  // that axis's own start and change.
  static engine::Vector2 EasedLerp(engine::Vector2 from, engine::Vector2 to, float t,
                                   EaseStyle easeStyle);
  // Works as for Vector2, with z as a third run of the formula.
  static engine::Vector3 EasedLerp(engine::Vector3 from, engine::Vector3 to, float t,
                                   EaseStyle easeStyle);

  // from + (to - from) * curve(t): the curve gives the eased fraction.
  static float EasedLerp(float from, float to, float t, const engine::Curve& curve);
  // The curve is evaluated once and that fraction scales the whole difference, so both components
  // stay on the straight line through from and to.
  static engine::Vector2 EasedLerp(engine::Vector2 from, engine::Vector2 to, float t,
                                   const engine::Curve& curve);
  // One fraction serves all three components: a curve value of 0.5 gives the midpoint, and a value
  // above 1 goes past `to`.
  static engine::Vector3 EasedLerp(engine::Vector3 from, engine::Vector3 to, float t,
                                   const engine::Curve& curve);

  // curve(current); the other arguments are ignored.
  static EaseDelegate FromCurve(engine::Curve curve);
  // Both treat the third argument as the end value: initialValue + (end - initialValue) *
  // curve(current / duration), or the end value itself when duration <= 0.
  static EaseDelegate FromScalingCurve(engine::Curve curve);
  // Builds the same delegate as FromScalingCurve, so the two are interchangeable.
  static EaseDelegate FromVerticalScalingCurve(engine::Curve curve);
  // A cubic Bezier through p0..p3 over u = current / duration, scaled by totalChange and
  // offset by initialValue. A zero duration gives the end (u = 1); any other duration,
  // negative ones too, follows the formula.
  static EaseDelegate CubicBezier(float p0, float p1, float p2, float p3);

  // Animates start -> end over dur seconds of scaled frame time, one step per frame. Each
  // step reports the eased value; the last reports exactly `end`, then calls OnComplete.
  static engine::Enumerator To(float start, float end, float dur, EaseStyle ease,
                               std::function<void(float)> OnUpdate = nullptr,
                               std::function<void()> OnComplete = nullptr);
  // The three components are eased over the same elapsed time. Either callback may be left empty,
  // and an empty one is skipped.
  static engine::Enumerator To(engine::Vector3 start, engine::Vector3 end, float dur,
                               EaseStyle ease,
                               std::function<void(engine::Vector3)> OnUpdate = nullptr,
                               std::function<void()> OnComplete = nullptr);

 private:
  // Defined in EaseUtility.cpp, so the inline code here needs neither the error type nor the
  // string building. The noreturn mark lets the lambda in EasedLerp end without returning a float.
  [[noreturn]] static void ThrowUnknownStyle(EaseStyle style);

  // The one mapping from style to function: calls use.template operator()<function>() with
  // the function of `style` as a constant, so that each caller compiles to a direct call of
  // the formula; calls unknown() for a value outside the enumeration.
  template <class Use, class Unknown>
  static constexpr decltype(auto) WithFunction(EaseStyle style, Use&& use, Unknown&& unknown);
};

// The return type is deduced from the return statements together, so `use` must give the same type
// for each function and `unknown` must give that type too; a mismatch does not compile. The
// definition stands ahead of its callers below because a deduced return type must be known where
// the function is called.
template <class Use, class Unknown>
constexpr decltype(auto) EaseUtility::WithFunction(EaseStyle style, Use&& use, Unknown&& unknown) {
  // There is no default case: a value cast from an integer that matches no enumerator drops to
  // unknown() below, and compilers can warn when an enumerator lacks a case. The order of the
  // cases does not affect the result. A new style needs its enumerator and one case here; Get and
  // EasedLerp then both handle it.
  switch (style) {
    // Linear is the one style whose function has a different name; in the other cases the two
    // names match.
    case EaseStyle::Linear:
      // The word template is required because `use` has a dependent type: without it the < would
      // be read as less-than.
      return use.template operator()<&EaseImplement::LinearEaseNone>();
    case EaseStyle::LinearEaseIn:
      return use.template operator()<&EaseImplement::LinearEaseIn>();
    case EaseStyle::LinearEaseOut:
      return use.template operator()<&EaseImplement::LinearEaseOut>();
    case EaseStyle::LinearEaseInOut:
      return use.template operator()<&EaseImplement::LinearEaseInOut>();
    case EaseStyle::QuadEaseIn:
      return use.template operator()<&EaseImplement::QuadEaseIn>();
    case EaseStyle::QuadEaseInOut:
      return use.template operator()<&EaseImplement::QuadEaseInOut>();
    case EaseStyle::QuadEaseOut:
      return use.template operator()<&EaseImplement::QuadEaseOut>();
    case EaseStyle::BounceEaseIn:
      return use.template operator()<&EaseImplement::BounceEaseIn>();
    case EaseStyle::BounceEaseOut:
      return use.template operator()<&EaseImplement::BounceEaseOut>();
    case EaseStyle::BounceEaseInOut:
      return use.template operator()<&EaseImplement::BounceEaseInOut>();
    case EaseStyle::CircleEaseIn:
      return use.template operator()<&EaseImplement::CircleEaseIn>();
    case EaseStyle::CircleEaseOut:
      return use.template operator()<&EaseImplement::CircleEaseOut>();
    case EaseStyle::CircleEaseInOut:
      return use.template operator()<&EaseImplement::CircleEaseInOut>();
    case EaseStyle::CubicEaseIn:
      return use.template operator()<&EaseImplement::CubicEaseIn>();
    case EaseStyle::CubicEaseOut:
      return use.template operator()<&EaseImplement::CubicEaseOut>();
    case EaseStyle::CubicEaseInOut:
      return use.template operator()<&EaseImplement::CubicEaseInOut>();
    case EaseStyle::ElasticEaseIn:
      return use.template operator()<&EaseImplement::ElasticEaseIn>();
    case EaseStyle::ElasticEaseOut:
      return use.template operator()<&EaseImplement::ElasticEaseOut>();
    case EaseStyle::ElasticEaseInOut:
      return use.template operator()<&EaseImplement::ElasticEaseInOut>();
    case EaseStyle::ExpoEaseIn:
      return use.template operator()<&EaseImplement::ExpoEaseIn>();
    case EaseStyle::ExpoEaseOut:
      return use.template operator()<&EaseImplement::ExpoEaseOut>();
    case EaseStyle::ExpoEaseInOut:
      return use.template operator()<&EaseImplement::ExpoEaseInOut>();
    case EaseStyle::BackEaseIn:
      return use.template operator()<&EaseImplement::BackEaseIn>();
    case EaseStyle::BackEaseOut:
      return use.template operator()<&EaseImplement::BackEaseOut>();
    case EaseStyle::BackEaseInOut:
      return use.template operator()<&EaseImplement::BackEaseInOut>();
    case EaseStyle::QuartEaseIn:
      return use.template operator()<&EaseImplement::QuartEaseIn>();
    case EaseStyle::QuartEaseOut:
      return use.template operator()<&EaseImplement::QuartEaseOut>();
    case EaseStyle::QuartEaseInOut:
      return use.template operator()<&EaseImplement::QuartEaseInOut>();
    case EaseStyle::QuintEaseIn:
      return use.template operator()<&EaseImplement::QuintEaseIn>();
    case EaseStyle::QuintEaseOut:
      return use.template operator()<&EaseImplement::QuintEaseOut>();
    case EaseStyle::QuintEaseInOut:
      return use.template operator()<&EaseImplement::QuintEaseInOut>();
    case EaseStyle::SineEaseIn:
      return use.template operator()<&EaseImplement::SineEaseIn>();
    case EaseStyle::SineEaseOut:
      return use.template operator()<&EaseImplement::SineEaseOut>();
    case EaseStyle::SineEaseInOut:
      return use.template operator()<&EaseImplement::SineEaseInOut>();
    case EaseStyle::StrongEaseIn:
      return use.template operator()<&EaseImplement::StrongEaseIn>();
    case EaseStyle::StrongEaseOut:
      return use.template operator()<&EaseImplement::StrongEaseOut>();
    case EaseStyle::StrongEaseInOut:
      return use.template operator()<&EaseImplement::StrongEaseInOut>();
  }
  // Reached only when no case matched, since each case returns.
  return unknown();
}

// Usable in constant expressions after this definition. Calling through the returned pointer skips
// the switch, which suits a loop that applies one style to many values.
constexpr EaseFunction EaseUtility::Get(EaseStyle style) {
  // The second lambda returns EaseFunction{nullptr} and not a bare nullptr, whose own type would
  // clash with the first lambda's in the deduced return type. An EaseDelegate made from that null
  // pointer is empty, and calling it throws std::bad_function_call.
  return WithFunction(
      style, []<EaseFunction function>() { return function; },
      [] { return EaseFunction{nullptr}; });
}

// With from 10, to 30 and t 0.25 the formula is called as function(0.25, 10, 20, 1). A duration of
// 1 lets t stand in for the elapsed time, and the third argument is the change, not the end value.
inline float EaseUtility::EasedLerp(float from, float to, float t, EaseStyle easeStyle) {
  // The second lambda never returns, but it must name float: otherwise its type would be deduced
  // as void and WithFunction would not compile.
  return WithFunction(
      easeStyle, [&]<EaseFunction function>() { return function(t, from, to - from, 1.0f); },
      [&]() -> float { ThrowUnknownStyle(easeStyle); });
}

// The style is looked up once per component. Braced initialisers are evaluated left to right, so
// an unknown style throws at x, before y is computed.
inline engine::Vector2 EaseUtility::EasedLerp(engine::Vector2 from, engine::Vector2 to, float t,
                                              EaseStyle easeStyle) {
  return {EasedLerp(from.x, to.x, t, easeStyle), EasedLerp(from.y, to.y, t, easeStyle)};
}

// The inline mark lets several source files include this definition without a duplicate symbol at
// link time.
inline engine::Vector3 EaseUtility::EasedLerp(engine::Vector3 from, engine::Vector3 to, float t,
                                              EaseStyle easeStyle) {
  // From (0, 10, 5) to (10, 30, 5), the formula gets the changes 10, 20 and 0 in turn.
  return {EasedLerp(from.x, to.x, t, easeStyle), EasedLerp(from.y, to.y, t, easeStyle),
          EasedLerp(from.z, to.z, t, easeStyle)};
}

}  // namespace util
