#pragma once

#include <functional>
#include <string>

#include "engine/ads/AdSettings.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/World.h"
#include "engine/scene/Component.h"

// A component that only hosts routines.
class RoutineHost : public engine::Component {};

// A fresh World with every layer's types registered up to the ads, stepped at 60 Hz with real
// time advancing by the same amount. Puts the network back online when it goes.
class AdsWorld {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;
  static constexpr const char* kKey = "0a1b2c3d";

  AdsWorld();
  ~AdsWorld();

  void Frames(int count = 1) { driver.Run(count); }
  // Runs whole frames for about `seconds` of real time.
  void Seconds(double seconds);
  // Runs frames until `done`, at most `maxSeconds`; false when it never was.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds = 60.0);
  double now() const { return world.clock().realtimeSinceStartup(); }

  // The World's "Settings/Ads": the key kKey, fills always, loads in 1 s, ads of 1 s.
  engine::AdSettings& AddAdSettings();
  RoutineHost& Host(const std::string& name = "Host");

  engine::World world;
  engine::HeadlessDriver driver{world, kFrameTime};
};
