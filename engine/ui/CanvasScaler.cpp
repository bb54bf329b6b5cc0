/*
 * Checks the scaler's settings as they are stored and turns a screen size into pixels per unit.
 * Because the reference stays positive and finite, ScaleFor divides by it without a test.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"

namespace engine {

void CanvasScaler::SetReferenceResolution(Vector2 reference) {
  // Written as negated comparisons so that NaN is refused too.
  if (!(reference.x > 0.0f) || !(reference.y > 0.0f) || !std::isfinite(reference.x) ||
      !std::isfinite(reference.y)) {
    throw ArgumentError("a reference resolution must be positive");
  }
  reference_ = reference;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  if (std::isnan(match)) throw ArgumentError("matchWidthOrHeight is not a number");
  match_ = std::clamp(match, 0.0f, 1.0f);
}

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
  if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f) || !std::isfinite(screenSize.x) ||
      !std::isfinite(screenSize.y)) {
    return 1.0f;
  }
  const float byWidth = screenSize.x / reference_.x;
  const float byHeight = screenSize.y / reference_.y;
  switch (mode_) {
    case ScreenMatchMode::Expand:
      return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
      return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // On a 2160 x 1920 screen the default reference gives 2 by width and 1 by height; a match of 0.5
  // yields 2^0.5, about 1.41, where Expand gives 1 and Shrink 2.
  const float logScale = std::log2(byWidth) * (1.0f - match_) + std::log2(byHeight) * match_;
  return std::exp2(logScale);
}

}  // namespace engine
