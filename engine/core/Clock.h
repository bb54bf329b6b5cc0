#pragma once

#include <cstdint>

namespace engine {

// The frame clock of a World: one Advance per frame.
class Clock {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  // A frame never counts more than this much scaled time, so a stall cannot flood the steps.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
  // The most fixed steps one frame runs. The longest frame at time scale 1 needs 17 (1/3 s
  // and a carried remainder); the rest is headroom for faster time scales. Scaled time
  // beyond it is dropped, so a slow frame does not make the next one slower still.
  static constexpr int kMaximumFixedSteps = 25;

  // `scale` itself; ArgumentError when it is negative or not finite.
  static float CheckedTimeScale(float scale);

  // Starts a frame that took `realDt` seconds of real time (negative or not finite counts
  // as 0).
  void Advance(float realDt);
  // Takes one fixed step out of the carried scaled time; false when less than a step is left.
  // After kMaximumFixedSteps in one frame the whole steps still carried are skipped (fixed
  // time moves past them) and the first such frame logs a warning.
  bool TakeFixedStep();
  void SetInFixedStep(bool inFixedStep) { inFixedStep_ = inFixedStep; }

  // Inside a fixed step this reads the fixed step length.
  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  // ArgumentError for a negative or non-finite scale; the scale stays as it was.
  void SetTimeScale(float scale) { timeScale_ = CheckedTimeScale(scale); }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const { return realtime_; }
  double fixedTime() const { return fixedTime_; }
  std::int64_t frameCount() const { return frameCount_; }

 private:
  void SkipBehindSteps();

  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double realtime_ = 0.0;
  double fixedTime_ = 0.0;
  // Scaled time not yet taken by fixed steps; slightly negative after a step taken within
  // the tolerance, so the shortfall is paid back by the next frame.
  double fixedCarry_ = 0.0;
  int stepsThisFrame_ = 0;
  bool warnedBehind_ = false;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
