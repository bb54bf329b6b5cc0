#include "utility/EaseUtility.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "utility/EaseImplement.h"

namespace util {

namespace {

using E = EaseImplement;

// Indexed by EaseStyle value.
constexpr std::array<EaseFunction, 37> kByStyle = {
    &E::LinearEaseNone,  &E::LinearEaseIn,    &E::LinearEaseOut,    &E::LinearEaseInOut,
    &E::QuadEaseIn,      &E::QuadEaseInOut,   &E::QuadEaseOut,      &E::BounceEaseIn,
    &E::BounceEaseOut,   &E::BounceEaseInOut, &E::CircleEaseIn,     &E::CircleEaseOut,
    &E::CircleEaseInOut, &E::CubicEaseIn,     &E::CubicEaseOut,     &E::CubicEaseInOut,
    &E::ElasticEaseIn,   &E::ElasticEaseOut,  &E::ElasticEaseInOut, &E::ExpoEaseIn,
    &E::ExpoEaseOut,     &E::ExpoEaseInOut,   &E::BackEaseIn,       &E::BackEaseOut,
    &E::BackEaseInOut,   &E::QuartEaseIn,     &E::QuartEaseOut,     &E::QuartEaseInOut,
    &E::QuintEaseIn,     &E::QuintEaseOut,    &E::QuintEaseInOut,   &E::SineEaseIn,
    &E::SineEaseOut,     &E::SineEaseInOut,   &E::StrongEaseIn,     &E::StrongEaseOut,
    &E::StrongEaseInOut,
};

EaseDelegate ScalingCurve(engine::Curve curve) {
  return [curve = std::move(curve)](float current, float initialValue, float end, float duration) {
    if (duration <= 0.0f) return end;
    return initialValue + (end - initialValue) * curve.Evaluate(current / duration);
  };
}

}  // namespace

EaseFunction EaseUtility::Get(EaseStyle style) {
  const auto index = static_cast<std::size_t>(static_cast<std::uint32_t>(style));
  return index < kByStyle.size() ? kByStyle[index] : nullptr;
}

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
    const float w = 1.0f - u;
    const float shape =
        w * w * w * p0 + 3.0f * u * w * w * p1 + 3.0f * u * u * w * p2 + u * u * u * p3;
    return shape * totalChange + initialValue;
  };
}

engine::Enumerator EaseUtility::To(float start, float end, float dur, EaseStyle ease,
                                   std::function<void(float)> onUpdate,
                                   std::function<void()> onComplete) {
  for (float elapsed = 0.0f; elapsed < dur; elapsed += engine::Time::deltaTime()) {
    const float value = EasedLerp(start, end, elapsed / dur, ease);
    if (onUpdate) onUpdate(value);
    co_yield nullptr;
  }
  if (onUpdate) onUpdate(end);
  if (onComplete) onComplete();
}

engine::Enumerator EaseUtility::To(engine::Vector3 start, engine::Vector3 end, float dur,
                                   EaseStyle ease, std::function<void(engine::Vector3)> onUpdate,
                                   std::function<void()> onComplete) {
  for (float elapsed = 0.0f; elapsed < dur; elapsed += engine::Time::deltaTime()) {
    const engine::Vector3 value = EasedLerp(start, end, elapsed / dur, ease);
    if (onUpdate) onUpdate(value);
    co_yield nullptr;
  }
  if (onUpdate) onUpdate(end);
  if (onComplete) onComplete();
}

}  // namespace util
