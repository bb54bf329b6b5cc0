#pragma once

#include <cstdint>

namespace engine {

// The frame clock of a World: one Advance per frame.
class Clock {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  // A frame never counts more than this much scaled time, so a stall cannot flood the steps.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  // Starts a frame that took `realDt` seconds of real time (negative counts as 0).
  void Advance(float realDt);
  // Takes one fixed step out of the carried scaled time; false when less than a step is left.
  bool TakeFixedStep();
  void SetInFixedStep(bool inFixedStep) { inFixedStep_ = inFixedStep; }

  // Inside a fixed step this reads the fixed step length.
  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  // Negative scales count as 0.
  void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const { return realtime_; }
  double fixedTime() const { return fixedTime_; }
  std::int64_t frameCount() const { return frameCount_; }

 private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double realtime_ = 0.0;
  double fixedTime_ = 0.0;
  double fixedCarry_ = 0.0;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
