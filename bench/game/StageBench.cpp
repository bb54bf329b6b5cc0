#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "bench/support/AllocationCounter.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/ApplicationController.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"
#include "game/RegisterTypes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A World with the test stage loaded and its match logic, prefs in memory, seeded.
class RaceWorld {
 public:
  explicit RaceWorld(int sections) {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    game::RegisterTypes(registry);
    engine::Prefs::Replace(engine::PrefsStore::InMemory());
    engine::Random::Seed(1);
    engine::ContentLoader loader(world, registry);
    const auto report = loader.LoadDirectory(std::filesystem::path(SWAPSPRINT_FIXTURES) / "game" /
                                             "fixtures" / "stage");
    if (!report.ok()) throw std::runtime_error(report.ToString());
    data = dynamic_cast<game::MainGamePlayData*>(world.assets().Find("MainGamePlayData"));
    data->setionCount = sections;
  }

  // The application controller, run to its first lobby entry.
  fw::ApplicationController& Start() {
    engine::SceneObject& object = engine::SceneObject::Create("ApplicationController");
    object.SetActive(false);
    auto& controller = object.AddComponent<fw::ApplicationController>();
    controller.gamePlayData = data;
    object.SetActive(true);
    world.Step(kFrame);
    return controller;
  }

  engine::World world;
  game::MainGamePlayData* data = nullptr;
};

// Frames of a match that the application controller started on a lobby the match logic built,
// before either runner can finish a track of `range(0)` sections: both runners, their triggers,
// the computer's picks, the hopping groups and the progress block. Allocations per frame once the
// race is under way.
void BM_MatchFrame(benchmark::State& state) {
  RaceWorld race(static_cast<int>(state.range(0)));
  race.Start().StartGame();
  for (int i = 0; i < 300; ++i) race.world.Step(kFrame);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) race.world.Step(kFrame);
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["z"] = race.data->player->transform().position().z;
}
// 2400 frames: 45 s of a race, short of the default track's finish.
BENCHMARK(BM_MatchFrame)->Arg(9)->Iterations(2400);
BENCHMARK(BM_MatchFrame)->Arg(1000);

// One track of `range(0)` sections a lane: the pool, the draws and both lanes' copies, then
// their clean-up at the end of a frame.
void BM_GenerateAndCleanStage(benchmark::State& state) {
  RaceWorld race(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    race.data->GenerateStage();
    race.data->CleanStage();
    race.world.Step(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_GenerateAndCleanStage)->Arg(9)->Arg(100);

}  // namespace
