/*
 * Evaluates keyframed curves by finding the two keys around a time and blending between them in
 * the way the earlier key chooses. SetKeys, which the constructor and the factory functions go
 * through, keeps the stored keys finite and in time order. EvaluateKeys searches by bisection and
 * relies on that order, also for key lists kept outside a Curve.
 */
#include "engine/animation/Curve.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Errors.h"

namespace engine {

namespace {

// Tangents are slopes per unit of time while s runs from 0 to 1, so each is scaled by the span.
// With flat tangents, values 0 and 10 and s = 0.5, h01 is 0.5 and the result is 5.
float Hermite(const Keyframe& from, const Keyframe& to, float s) {
  const float span = to.time - from.time;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * from.value + h10 * span * from.outTangent + h01 * to.value +
         h11 * span * to.inTangent;
}

float Segment(const Keyframe& from, const Keyframe& to, float time) {
  // The span is never zero here: EvaluateKeys pairs a key at or before the time with one strictly
  // after it.
  const float s = (time - from.time) / (to.time - from.time);
  switch (from.mode) {
    case KeyMode::Constant:
      return from.value;
    case KeyMode::Linear:
      return from.value + (to.value - from.value) * s;
    case KeyMode::Smooth:
      break;
  }
  return Hermite(from, to, s);
}

void CheckKey(const Keyframe& key, std::size_t index) {
  if (std::isfinite(key.time) && std::isfinite(key.value) && std::isfinite(key.inTangent) &&
      std::isfinite(key.outTangent)) {
    return;
  }
  throw ArgumentError("curve key " + std::to_string(index) +
                      " needs a finite time, value and tangents");
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) {
  SetKeys(std::move(keys));
}

void Curve::SetKeys(std::vector<Keyframe> keys) {
  // Checked before sorting, because a NaN time would break the ordering, and before the
  // assignment, so a rejected list leaves the old keys in place.
  for (std::size_t i = 0; i < keys.size(); ++i) CheckKey(keys[i], i);
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  keys_ = std::move(keys);
}

float Curve::endTime() const {
  return keys_.empty() ? 0.0f : keys_.back().time;
}

float Curve::EvaluateKeys(std::span<const Keyframe> keys, float time) {
  if (keys.empty()) return 0.0f;
  // Written so that a NaN time also lands on the first key.
  if (!(time > keys.front().time)) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The first key after `time`: keys at one time form a step, and the later one wins there.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  // The two end checks above ensure that a key exists on both sides. For keys at 0, 1, 1 and 2 and
  // time 1, next is the key at 2 and the segment starts from the second key at 1.
  return Segment(*(next - 1), *next, time);
}

Curve Curve::Constant(float timeStart, float timeEnd, float value) {
  return Curve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

Curve Curve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const float span = timeEnd - timeStart;
  // Equal times would divide by zero and give tangents that CheckKey rejects, so the slope falls
  // back to 0.
  const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
  return Curve({{timeStart, valueStart, slope, slope, KeyMode::Linear},
                {timeEnd, valueEnd, slope, slope, KeyMode::Linear}});
}

Curve Curve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return Curve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

}  // namespace engine
