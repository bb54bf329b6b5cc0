#pragma once

#include <functional>

namespace engine {

class World;

// Runs a World without a screen: every frame takes the same fixed time, and real time advances
// by the same amount, so runs with the same seed and input repeat frame for frame.
class HeadlessDriver {
 public:
  // ArgumentError for a frame time that is not positive.
  HeadlessDriver(World& world, float frameTime);

  void Run(int frames);
  // Runs until `done` is true after a frame, at most maxFrames frames; false if it never was.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);

  float frameTime() const { return frameTime_; }

 private:
  World& world_;
  float frameTime_;
};

}  // namespace engine
