#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

namespace {
// Carried time within this much of a whole step counts as a whole step, so that 0.02 s of
// float frames does not lose steps to rounding.
constexpr double kStepTolerance = 1e-6;
}  // namespace

void Clock::Advance(float realDt) {
  const float real = std::max(realDt, 0.0f);
  unscaledDeltaTime_ = real;
  deltaTime_ = std::min(real, kMaximumDeltaTime) * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += real;
  realtime_ += real;
  fixedCarry_ += deltaTime_;
  ++frameCount_;
}

bool Clock::TakeFixedStep() {
  if (fixedCarry_ + kStepTolerance < kFixedDeltaTime) return false;
  fixedCarry_ = std::max(fixedCarry_ - kFixedDeltaTime, 0.0);
  fixedTime_ += kFixedDeltaTime;
  return true;
}

}  // namespace engine
