#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "utility/RegisterTypes.h"
#include "utility/TraceBehaviour.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

// `range(0)` coins flying towards a target so far away that no flight ends while measured,
// half of them homing on a moving transform and half on a fixed point; one frame per
// iteration. "allocs/frame" counts heap allocations in the timed frames.
void BM_TraceBehaviourFlight(benchmark::State& state) {
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  util::RegisterTypes(registry);
  const engine::LogLevel level = engine::Log::Level();
  engine::Log::SetLevel(engine::LogLevel::Error);  // the routine manager announces itself
  engine::World world;
  engine::SceneObject& target = engine::SceneObject::Create("Counter");
  target.transform().SetPosition({1e6f, 1e6f, 0});
  std::int64_t arrivals = 0;
  const auto onEnd = [&arrivals](engine::SceneObject&, engine::Vector3) { ++arrivals; };
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    auto& coin = engine::SceneObject::Create("Coin").AddComponent<util::TraceBehaviour>();
    coin.explodeForceRandomRange = {0.1f, 0.2f};
    coin.acc = 0.1f;  // about 0.015 units a frame once damped: no flight ends while measured
    if (i % 2 == 0) {
      coin.StartTrace(target.transform(), onEnd);
    } else {
      coin.StartTrace(engine::Vector3(-1e6f, 1e6f, 0), onEnd, false);
    }
  }
  world.Step(kFrameTime);
  engine::Log::SetLevel(level);
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    world.Step(kFrameTime);
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["arrivals"] = static_cast<double>(arrivals);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TraceBehaviourFlight)->Arg(1)->Arg(100);

}  // namespace
