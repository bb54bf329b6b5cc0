/*
 * Keeps a copy of an ease curve's keys in a fixed array or, above its size, in a whole Curve;
 * Evaluate reads whichever the last Assign chose.
 */
#include "engine/tween/TweenCurve.h"

#include <algorithm>
#include <span>

namespace engine {

void TweenCurve::Assign(const Curve& curve) {
  const std::vector<Keyframe>& keys = curve.keys();
  isLonger_ = keys.size() > kInlineKeys;
  if (isLonger_) {
    longer_ = curve;
    inlineCount_ = 0;
    return;
  }
  std::copy(keys.begin(), keys.end(), inline_.begin());
  inlineCount_ = keys.size();
}

float TweenCurve::Evaluate(float time) const {
  if (isLonger_) return longer_.Evaluate(time);
  return Curve::EvaluateKeys(std::span<const Keyframe>(inline_.data(), inlineCount_), time);
}

void TweenCurve::Clear() {
  inlineCount_ = 0;
  isLonger_ = false;
}

}  // namespace engine
