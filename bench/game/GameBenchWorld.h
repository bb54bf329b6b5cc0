#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/ApplicationController.h"
#include "game/MainGamePlayData.h"

namespace bench {

// A World for the game's benchmarks: the game's types, prefs in memory, the shared generator
// seeded, the test stage, the ad settings and the match scene (the game's pages, the UI manager,
// the cameras) loaded, the log quiet below errors.
class GameBenchWorld {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  explicit GameBenchWorld(std::uint64_t seed);
  ~GameBenchWorld();
  GameBenchWorld(const GameBenchWorld&) = delete;
  GameBenchWorld& operator=(const GameBenchWorld&) = delete;

  // Plays on the match fixture's logic (its short track) instead of the stage's.
  void UseMatchLogic();

  // The application controller on the match logic with the currency system among its life
  // cycles, run to its first lobby entry.
  fw::ApplicationController& Start();
  void Step() { world.Step(kFrameTime); }
  // Steps one frame per iteration of `state` and reports the counter "allocs/frame": the heap
  // allocations of those frames over their number.
  void StepFramesCountingAllocations(benchmark::State& state);

  engine::World world;
  game::MainGamePlayData* data = nullptr;

 private:
  engine::LogLevel level_ = engine::Log::Level();
  // One loader for every fixture, so later fixtures can name what earlier ones hold.
  std::unique_ptr<engine::ContentLoader> loader_;
};

}  // namespace bench
