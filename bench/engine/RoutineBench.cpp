#include <benchmark/benchmark.h>

#include <coroutine>
#include <cstdint>
#include <exception>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

class Host : public engine::Component {};

engine::Enumerator CountEveryFrame(std::uint64_t& counter) {
  for (;;) {
    ++counter;
    co_yield nullptr;
  }
}

// The bare form: a coroutine that only knows how to suspend, resumed in a plain loop.
struct RawCoroutine {
  struct promise_type {
    RawCoroutine get_return_object() {
      return {std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(std::nullptr_t) noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  std::coroutine_handle<promise_type> handle;
};

RawCoroutine RawCountEveryFrame(std::uint64_t& counter) {
  for (;;) {
    ++counter;
    co_yield nullptr;
  }
}

void BM_RawCoroutineResume(benchmark::State& state) {
  std::uint64_t counter = 0;
  std::vector<std::coroutine_handle<>> coroutines;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    coroutines.push_back(RawCountEveryFrame(counter).handle);
  }
  for (auto _ : state) {
    for (std::coroutine_handle<> coroutine : coroutines) coroutine.resume();
  }
  benchmark::DoNotOptimize(counter);
  for (std::coroutine_handle<> coroutine : coroutines) coroutine.destroy();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RawCoroutineResume)->Arg(1000);

// One frame pass of the scheduler with every routine waiting for the next frame; the clock
// advances by itself so nothing else of the frame is measured.
void BM_EngineRoutineResume(benchmark::State& state) {
  engine::World world;
  Host& host = engine::SceneObject::Create("host").AddComponent<Host>();
  std::uint64_t counter = 0;
  for (std::int64_t i = 0; i < state.range(0); ++i) host.StartRoutine(CountEveryFrame(counter));
  for (auto _ : state) {
    world.clock().Advance(kFrameTime);
    world.routines().RunFrame();
  }
  benchmark::DoNotOptimize(counter);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineRoutineResume)->Arg(1000);

engine::Enumerator WaitSecondsForever(float seconds, bool realtime) {
  for (;;) co_yield engine::WaitSeconds{seconds, realtime};
}

engine::Enumerator OneFrame() {
  co_yield nullptr;
}

// Whole frames with 1,000 routines waiting on frames, scaled and real seconds, while a few
// short routines start and end every frame. The counter is the heap allocations per frame.
void BM_RoutineFrameAllocations(benchmark::State& state) {
  engine::World world;
  Host& host = engine::SceneObject::Create("host").AddComponent<Host>();
  std::uint64_t counter = 0;
  for (int i = 0; i < 1000; ++i) {
    if (i % 3 == 0) {
      host.StartRoutine(CountEveryFrame(counter));
    } else {
      host.StartRoutine(WaitSecondsForever(0.05f * static_cast<float>(i % 7), i % 3 == 2));
    }
  }
  constexpr int kShortLived = 10;
  auto frame = [&] {
    for (int i = 0; i < kShortLived; ++i) host.StartRoutine(OneFrame());
    world.Step(kFrameTime);
  };
  for (int i = 0; i < 120; ++i) frame();  // reach the steady state: pools and queues grown
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) frame();
  const std::uint64_t allocations = bench::AllocationCount() - before;
  benchmark::DoNotOptimize(counter);
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RoutineFrameAllocations);

}  // namespace
