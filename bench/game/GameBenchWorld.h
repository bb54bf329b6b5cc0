#pragma once

#include <cstdint>
#include <memory>

#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/ApplicationController.h"
#include "game/MainGamePlayData.h"

namespace bench {

// A World for the game's benchmarks: the game's types, prefs in memory, the shared generator
// seeded, the test stage and ad settings loaded, the log quiet below errors; the match fixture on
// request.
class GameBenchWorld {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  explicit GameBenchWorld(std::uint64_t seed);
  ~GameBenchWorld();
  GameBenchWorld(const GameBenchWorld&) = delete;
  GameBenchWorld& operator=(const GameBenchWorld&) = delete;

  // Loads the match fixture (the game's pages, the UI manager, the cameras) and its scene, runs
  // the frames the view controller takes to build its tables, and plays on its match logic.
  void LoadMatch();

  // The application controller on the match logic, run to its first lobby entry; with the
  // match fixture, the currency system is one of its life cycles.
  fw::ApplicationController& Start();
  void Step() { world.Step(kFrameTime); }

  engine::World world;
  game::MainGamePlayData* data = nullptr;

 private:
  engine::LogLevel level_ = engine::Log::Level();
  // One loader for every fixture, so later fixtures can name what earlier ones hold.
  std::unique_ptr<engine::ContentLoader> loader_;
  bool match_ = false;
};

}  // namespace bench
