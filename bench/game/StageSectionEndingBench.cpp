#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/game/GameBenchWorld.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/World.h"
#include "game/MainGamePlayData.h"
#include "game/StageSectionEnding.h"

namespace {

constexpr std::uint64_t kSeed = 1226;
// Eight friends, the most a default track gives: 1 + 2 + ... + 8.
constexpr int kMostPopcorn = 36;

// One lobby frame with `range(0)` popcorn tumbling under physics at the finish and their scale
// punches running: 0 for the frame without them, 36 for the most a match makes. "allocs/frame"
// counts heap allocations in the timed frames.
void BM_FinishPopcornFrame(benchmark::State& state) {
  bench::GameBenchWorld benchWorld(kSeed);
  benchWorld.Start();
  game::StageSectionEnding& finish = *benchWorld.data->currentEndSection;
  const auto popcorn = static_cast<int>(state.range(0));
  for (int i = 0; i < popcorn; ++i) finish.PopAPopcorn(i);
  for (int frame = 0; frame < 10; ++frame) benchWorld.Step();

  benchWorld.StepFramesCountingAllocations(state);
  state.counters["popcorn"] = static_cast<double>(finish.popcornList.size());
}
BENCHMARK(BM_FinishPopcornFrame)->Arg(0)->Arg(kMostPopcorn)->Iterations(300);

// One popcorn spawned from those the built track prepared: its activation, push, scale and
// punch.
void BM_PopAPopcorn(benchmark::State& state) {
  bench::GameBenchWorld benchWorld(kSeed);
  benchWorld.Start();
  game::StageSectionEnding& finish = *benchWorld.data->currentEndSection;
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t spawned = 0;
  for (auto _ : state) {
    finish.PopAPopcorn(0);
    ++spawned;
  }
  state.counters["allocs/popcorn"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(spawned);
}
BENCHMARK(BM_PopAPopcorn)->Iterations(kMostPopcorn);

}  // namespace
