#pragma once

#include <span>
#include <vector>

namespace engine {

// How a curve goes from a key to the next one.
enum class KeyMode {
  Smooth,    // a cubic Hermite segment through the key tangents
  Linear,    // a straight line to the next key
  Constant,  // holds the key's value until the next key
};

// One key of a curve: the value at a time, with the slopes entering and leaving it, and the
// shape of the segment that leaves it.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
  KeyMode mode = KeyMode::Smooth;
};

// A keyframed curve. Between two keys it follows the leaving key's mode; before the first key
// and after the last it holds their values. An empty curve evaluates to 0.
class Curve {
 public:
  Curve() = default;
  // The keys are sorted by time; see SetKeys.
  explicit Curve(std::vector<Keyframe> keys);

  float Evaluate(float time) const { return EvaluateKeys(keys_, time); }
  // The same for keys sorted by time, kept elsewhere.
  static float EvaluateKeys(std::span<const Keyframe> keys, float time);
  const std::vector<Keyframe>& keys() const { return keys_; }
  // Sorts the keys by time (keys at equal times keep their order: a step). ArgumentError for
  // a time, value or tangent that is NaN or infinite.
  void SetKeys(std::vector<Keyframe> keys);
  // The time of the last key, or 0 for an empty curve.
  float endTime() const;

  static Curve Constant(float timeStart, float timeEnd, float value);
  static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends: slow start, slow finish.
  static Curve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
