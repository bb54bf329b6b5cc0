#pragma once

#include <cstdint>

namespace engine {

// The current World's clock. Without a World every reading is 0 (the scale 1) and setting
// a valid scale does nothing.
class Time {
 public:
  // Scaled seconds of this frame: min(real frame time, 1/3 s) x time scale.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float timeScale();
  // ArgumentError for a negative or non-finite scale, with or without a World.
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  // Scaled seconds since the World started.
  static double time();
  static double unscaledTime();
  // Real seconds since the World started.
  static double realtimeSinceStartup();
  static double fixedTime();
  static std::int64_t frameCount();
};

}  // namespace engine
