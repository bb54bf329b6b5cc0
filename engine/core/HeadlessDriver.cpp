/*
 * Steps a World by one fixed frame time, for a set count or until a condition holds.
 */
#include "engine/core/HeadlessDriver.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/World.h"

namespace engine {

HeadlessDriver::HeadlessDriver(World& world, float frameTime)
    : world_(world), frameTime_(frameTime) {
  // Written as a negation so that NaN is rejected too.
  if (!(frameTime > 0.0f)) {
    throw ArgumentError("the frame time must be positive, not " + std::to_string(frameTime));
  }
}

void HeadlessDriver::Run(int frames) {
  for (int i = 0; i < frames; ++i) world_.Step(frameTime_);
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    world_.Step(frameTime_);
    // Tested only after a step, so maxFrames of 0 returns false without calling `done`.
    if (done()) return true;
  }
  return false;
}

}  // namespace engine
