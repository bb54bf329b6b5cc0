#include "engine/core/Clock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Carried time within this much of a whole step counts as a whole step, so that 0.02 s of
// float frames does not lose steps to rounding. The shortfall stays in the carry.
constexpr double kStepTolerance = 1e-6;
}  // namespace

float Clock::CheckedTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f) {
    throw ArgumentError("the time scale must be a finite number of at least 0, not " +
                        std::to_string(scale));
  }
  return scale;
}

void Clock::Advance(float realDt) {
  const float real = std::isfinite(realDt) ? std::max(realDt, 0.0f) : 0.0f;
  unscaledDeltaTime_ = real;
  deltaTime_ = std::min(real, kMaximumDeltaTime) * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += real;
  realtime_ += real;
  fixedCarry_ += deltaTime_;
  stepsThisFrame_ = 0;
  ++frameCount_;
}

bool Clock::TakeFixedStep() {
  if (fixedCarry_ + kStepTolerance < kFixedDeltaTime) return false;
  if (stepsThisFrame_ == kMaximumFixedSteps) {
    SkipBehindSteps();
    return false;
  }
  ++stepsThisFrame_;
  fixedCarry_ -= kFixedDeltaTime;
  fixedTime_ += kFixedDeltaTime;
  return true;
}

void Clock::SkipBehindSteps() {
  const double kept = std::fmod(fixedCarry_, static_cast<double>(kFixedDeltaTime));
  const double skipped = fixedCarry_ - kept;
  fixedCarry_ = kept;
  fixedTime_ += skipped;
  if (warnedBehind_) return;
  warnedBehind_ = true;
  Log::Warning("Fixed steps fell behind: " + std::to_string(skipped) +
               " s of scaled time skipped after " + std::to_string(kMaximumFixedSteps) +
               " steps in one frame (later skips are not reported)");
}

}  // namespace engine
