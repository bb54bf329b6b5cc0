#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "viewsystem/MicroRoutine.h"

namespace {

engine::Enumerator WaitForever() {
  while (true) co_yield nullptr;
}

// One step pass over N routines that wait on every step: the time per pass and the heap
// allocations per pass (the runner steps in place, so none are expected).
void BM_MicroRoutinePass(benchmark::State& state) {
  vs::MicroRoutine runner;
  for (std::int64_t i = 0; i < state.range(0); ++i) runner.AddRoutine(WaitForever());
  runner.Update();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) runner.Update();
  state.counters["allocs_per_pass"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MicroRoutinePass)->Arg(1000);

// The same pass while every routine is removed and a fresh one added each time, as element
// transitions come and go: frames and entries come from the pools after the first round.
void BM_MicroRoutineChurn(benchmark::State& state) {
  vs::MicroRoutine runner;
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<vs::MicroRoutineEntry> entries(count);
  auto refill = [&] {
    for (vs::MicroRoutineEntry& entry : entries) {
      runner.RemoveRoutine(entry);
      entry = runner.AddRoutine(WaitForever());
    }
  };
  refill();
  runner.Update();
  refill();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    refill();
    runner.Update();
  }
  state.counters["allocs_per_pass"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MicroRoutineChurn)->Arg(1000);

}  // namespace
