#pragma once

#include <array>
#include <cstddef>

#include "engine/animation/Curve.h"

namespace engine {

// A tween's own copy of its ease curve, so the tween never reads a curve that is gone. Curves
// of up to kInlineKeys keys are held in place; longer ones in a curve whose room stays with the
// tween's pooled record. Either way a curve that fits what the record held before allocates
// nothing.
class TweenCurve {
 public:
  static constexpr std::size_t kInlineKeys = 8;

  void Assign(const Curve& curve);
  float Evaluate(float time) const;
  // Drops the keys and keeps the room.
  void Clear();

 private:
  std::array<Keyframe, kInlineKeys> inline_{};
  std::size_t inlineCount_ = 0;
  Curve longer_;
  bool isLonger_ = false;
};

}  // namespace engine
