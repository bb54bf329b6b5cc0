#pragma once

#include <memory>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace bench {

// A World for a benchmark on one fixture of tests/game/fixtures: the game's types, prefs in
// memory, the log quiet below errors, the fixture loaded and its scene run for two frames.
class FixtureBenchWorld {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  FixtureBenchWorld(const std::string& folder, const std::string& scene);
  ~FixtureBenchWorld();
  FixtureBenchWorld(const FixtureBenchWorld&) = delete;
  FixtureBenchWorld& operator=(const FixtureBenchWorld&) = delete;

  void Frames(int count);

  engine::World world;

 private:
  engine::LogLevel level_ = engine::Log::Level();
  std::unique_ptr<engine::ContentLoader> loader_;
};

}  // namespace bench
