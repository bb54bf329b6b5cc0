#pragma once

#include <vector>

namespace engine {

// One key of a curve: the value at a time, with the slopes entering and leaving it.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// A keyframed curve. Between two keys it follows a cubic Hermite segment; before the first
// key and after the last it holds their values. An empty curve evaluates to 0.
class Curve {
 public:
  Curve() = default;
  // The keys are sorted by time.
  explicit Curve(std::vector<Keyframe> keys);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }

  static Curve Constant(float timeStart, float timeEnd, float value);
  static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends: slow start, slow finish.
  static Curve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
