#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The named easing curves of tweens. Each maps normalised time [0, 1] to progress, 0 at the
// start and 1 at the end; back and elastic eases overshoot on the way.
enum class Ease {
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

// Progress of `ease` at `t` (clamped to [0, 1], NaN as 0); `overshoot` shapes the back eases only.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

// The ease named like its enumerator ("OutQuad"), or nothing.
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
