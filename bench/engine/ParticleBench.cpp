#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

// `range(0)` looping effects, each holding about 200 live particles under gravity, advanced one
// frame per iteration; "allocs/frame" counts heap allocations in the timed frames.
void BM_ParticleEffects(benchmark::State& state) {
  engine::World world;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    engine::ParticleEffect& effect =
        engine::SceneObject::Create("Effect").AddComponent<engine::ParticleEffect>();
    effect.SetCapacity(256);
    effect.SetEmissionRate(200.0f);
    effect.SetLifetime(1.0f);
    effect.SetGravity(1.0f);
    effect.SetShape(engine::ParticleShape::Sphere);
    effect.SetSimulationSpace(engine::ParticleSpace::World);
  }
  for (int frame = 0; frame < 120; ++frame) world.Step(kFrameTime);
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    world.Step(kFrameTime);
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_ParticleEffects)->Arg(12);

}  // namespace
