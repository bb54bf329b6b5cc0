#pragma once

#include <cstdint>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/ApplicationController.h"
#include "game/MainGamePlayData.h"

namespace bench {

// A World for the game's benchmarks: the game's types, prefs in memory, the shared generator
// seeded, the test stage and ad settings loaded, the log quiet below errors.
class GameBenchWorld {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  explicit GameBenchWorld(std::uint64_t seed);
  ~GameBenchWorld();
  GameBenchWorld(const GameBenchWorld&) = delete;
  GameBenchWorld& operator=(const GameBenchWorld&) = delete;

  // The application controller on the stage's match logic, run to its first lobby entry.
  fw::ApplicationController& Start();
  void Step() { world.Step(kFrameTime); }

  engine::World world;
  game::MainGamePlayData* data = nullptr;

 private:
  engine::LogLevel level_ = engine::Log::Level();
};

}  // namespace bench
