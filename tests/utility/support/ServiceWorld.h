#pragma once

#include "engine/core/HeadlessDriver.h"
#include "engine/core/World.h"

// A fresh World with the engine's and the utility's types registered, stepped at 60 Hz.
class ServiceWorld {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  ServiceWorld();

  void Frames(int count = 1) { driver.Run(count); }

  engine::World world;
  engine::HeadlessDriver driver{world, kFrameTime};
};
