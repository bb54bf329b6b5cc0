/*
 * Turns curves into ease delegates and animates values across frames with coroutines. The curve
 * delegates own their curve, moved into the closure, so they can outlive the caller's copy. The To
 * routines ask the style-based EasedLerp for each intermediate value and report the end value
 * themselves, so the final report does not depend on the ease formula.
 */
#include "utility/EaseUtility.h"

#include <string>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "utility/EaseImplement.h"

namespace util {

namespace {

// The third argument is the end value, not a change as in CubicBezier. With initialValue 10, end
// 20 and a curve value of 0.5 the result is 15.
EaseDelegate ScalingCurve(engine::Curve curve) {
  return [curve = std::move(curve)](float current, float initialValue, float end, float duration) {
    if (duration <= 0.0f) return end;
    return initialValue + (end - initialValue) * curve.Evaluate(current / duration);
  };
}

}  // namespace

void EaseUtility::ThrowUnknownStyle(EaseStyle style) {
  throw engine::ArgumentOutOfRangeError("unknown ease style " +
                                        std::to_string(static_cast<int>(style)));
}

float EaseUtility::EasedLerp(float from, float to, float t, const engine::Curve& curve) {
  return from + (to - from) * curve.Evaluate(t);
}

engine::Vector2 EaseUtility::EasedLerp(engine::Vector2 from, engine::Vector2 to, float t,
                                       const engine::Curve& curve) {
  return from + (to - from) * curve.Evaluate(t);
}

engine::Vector3 EaseUtility::EasedLerp(engine::Vector3 from, engine::Vector3 to, float t,
                                       const engine::Curve& curve) {
  return from + (to - from) * curve.Evaluate(t);
}

EaseDelegate EaseUtility::FromCurve(engine::Curve curve) {
  return [curve = std::move(curve)](float current, float, float, float) {
    return curve.Evaluate(current);
  };
}

EaseDelegate EaseUtility::FromScalingCurve(engine::Curve curve) {
  return ScalingCurve(std::move(curve));
}

EaseDelegate EaseUtility::FromVerticalScalingCurve(engine::Curve curve) {
  return ScalingCurve(std::move(curve));
}

EaseDelegate EaseUtility::CubicBezier(float p0, float p1, float p2, float p3) {
  return [p0, p1, p2, p3](float current, float initialValue, float totalChange, float duration) {
    // A zero duration would give 0 / 0: it gives the end, as in the scaling curves and To.
    const float u = duration == 0.0f ? 1.0f : current / duration;
    // p0..p3 are heights, weighted directly by u. With 0, 0, 1, 1 and u = 0.25 the shape is
    // 0.140625 + 0.015625 = 0.15625.
    const float w = 1.0f - u;
    const float shape =
        w * w * w * p0 + 3.0f * u * w * w * p1 + 3.0f * u * u * w * p2 + u * u * u * p3;
    return shape * totalChange + initialValue;
  };
}

engine::Enumerator EaseUtility::To(float start, float end, float dur, EaseStyle ease,
                                   std::function<void(float)> OnUpdate,
                                   std::function<void()> OnComplete) {
  // Time is added when the routine resumes, so the first step is at 0. With dur 1 and frames of
  // 0.4 the steps are at 0, 0.4 and 0.8; 1.2 ends the loop. A dur of 0 or less skips it, and ease
  // is then not looked at.
  for (float elapsed = 0.0f; elapsed < dur; elapsed += engine::Time::deltaTime()) {
    const float value = EasedLerp(start, end, elapsed / dur, ease);
    if (OnUpdate) OnUpdate(value);
    co_yield nullptr;
  }
  if (OnUpdate) OnUpdate(end);
  if (OnComplete) OnComplete();
}

engine::Enumerator EaseUtility::To(engine::Vector3 start, engine::Vector3 end, float dur,
                                   EaseStyle ease, std::function<void(engine::Vector3)> OnUpdate,
                                   std::function<void()> OnComplete) {
  // Same stepping as the float overload; the three components share one elapsed time.
  for (float elapsed = 0.0f; elapsed < dur; elapsed += engine::Time::deltaTime()) {
    const engine::Vector3 value = EasedLerp(start, end, elapsed / dur, ease);
    if (OnUpdate) OnUpdate(value);
    co_yield nullptr;
  }
  if (OnUpdate) OnUpdate(end);
  if (OnComplete) OnComplete();
}

}  // namespace util
