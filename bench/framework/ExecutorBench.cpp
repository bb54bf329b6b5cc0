#include <benchmark/benchmark.h>

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "framework/Executor.h"
#include "framework/ExecutorExtensions.h"
#include "framework/Routine.h"

namespace {

// Allocations per iteration of the timed loop, as a benchmark counter.
class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& state)
      : state_(state), start_(bench::AllocationCount()) {}
  ~AllocationCounter() {
    state_.counters["allocs_per_pass"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - start_), benchmark::Counter::kAvgIterations);
  }

 private:
  benchmark::State& state_;
  std::uint64_t start_;
};

engine::Enumerator WaitForever() {
  while (true) co_yield nullptr;
}

engine::Enumerator OneStep() {
  co_return;
}

// Routines whose blocks wait on every step, so every pass resumes all of them once.
void BM_ExecutorResume(benchmark::State& state) {
  fw::Executor executor;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    fw::ExecutorExtensions::Add(executor, WaitForever());
  }
  executor.Resume(0.016f);  // first steps, outside the measure
  {
    AllocationCounter counter(state);
    for (auto _ : state) executor.Resume(0.016f);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExecutorResume)->Arg(1000)->Arg(10000);

// Fresh routines of blocks that end at their first step: one pass resumes and sweeps them all.
void BM_ExecutorResumeOneStep(benchmark::State& state) {
  fw::Executor executor;
  std::uint64_t timedAllocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (std::int64_t i = 0; i < state.range(0); ++i) {
      fw::ExecutorExtensions::Add(executor, OneStep());
    }
    const std::uint64_t before = bench::AllocationCount();
    state.ResumeTiming();
    executor.Resume(0.016f);
    timedAllocations += bench::AllocationCount() - before;
  }
  state.counters["allocs_per_pass"] =
      benchmark::Counter(static_cast<double>(timedAllocations), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExecutorResumeOneStep)->Arg(10000);

// The floor: bare coroutines with a minimal promise, resumed in a plain loop.
struct BareCoroutine {
  struct promise_type {
    BareCoroutine get_return_object() {
      return {std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  std::coroutine_handle<promise_type> handle;
};

BareCoroutine BareWaitForever() {
  while (true) co_await std::suspend_always{};
}

void BM_RawCoroutineLoop(benchmark::State& state) {
  std::vector<std::coroutine_handle<>> handles;
  for (std::int64_t i = 0; i < state.range(0); ++i) handles.push_back(BareWaitForever().handle);
  {
    AllocationCounter counter(state);
    for (auto _ : state) {
      for (auto handle : handles) handle.resume();
    }
  }
  for (auto handle : handles) handle.destroy();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RawCoroutineLoop)->Arg(1000)->Arg(10000);

// The blocks alone: the same step sequences the executor runs, stepped in a plain loop.
void BM_EnumeratorLoop(benchmark::State& state) {
  std::vector<engine::Enumerator> blocks;
  for (std::int64_t i = 0; i < state.range(0); ++i) blocks.push_back(WaitForever());
  {
    AllocationCounter counter(state);
    for (auto _ : state) {
      for (auto& block : blocks) benchmark::DoNotOptimize(block.MoveNext());
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EnumeratorLoop)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
