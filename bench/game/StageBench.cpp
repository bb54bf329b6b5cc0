#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "bench/game/GameBenchWorld.h"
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

// Frames of a match that the application controller started on a lobby the match logic built,
// before either runner can finish a track of `range(0)` sections: both runners, their triggers,
// the computer's picks, the hopping groups and the progress block. Allocations per frame once the
// race is under way.
void BM_MatchFrame(benchmark::State& state) {
  bench::GameBenchWorld race(1);
  race.data->setionCount = static_cast<int>(state.range(0));
  race.Start().StartGame();
  for (int i = 0; i < 300; ++i) race.Step();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) race.Step();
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
  bench::GameBenchWorld race(1);
  race.data->setionCount = static_cast<int>(state.range(0));
  for (auto _ : state) {
    race.data->GenerateStage();
    race.data->CleanStage();
    race.Step();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_GenerateAndCleanStage)->Arg(9)->Arg(100);

}  // namespace
