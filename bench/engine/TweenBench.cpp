/*
 * Compares the engine's tween system with the tweeny library and with a hand-written loop under a
 * matching load. In all three, index i picks the ease and the duration, a std::function setter
 * receives the value, and a tween that ends starts again, so the figures differ mainly by what
 * drives the curve. Each runs sixty frames before it is timed. Another benchmark makes and
 * finishes one tween per iteration, to show what a callback that captures a Ref allocates.
 */
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// tweeny is stepped here in whole microseconds: 1/60 s is 16666.7, rounded up.
constexpr std::uint32_t kFrameMicroseconds = 16667;
constexpr engine::Ease kEases[] = {engine::Ease::OutQuad, engine::Ease::OutCubic,
                                   engine::Ease::OutBack, engine::Ease::OutElastic};

// Tween i: ease i mod 4, duration 1 to 5 s; every tween starts again when it ends, so all of
// them run in every measured frame.
float DurationOf(std::int64_t i) {
  return 1.0f + static_cast<float>(i % 5);
}

// Each setter holds a reference to one element of `values`, so that vector must keep its size and
// outlive the setters.
std::vector<std::function<void(float)>> Setters(std::vector<float>& values) {
  std::vector<std::function<void(float)>> setters;
  setters.reserve(values.size());
  for (float& value : values) setters.emplace_back([&value](float v) { value = v; });
  return setters;
}

void BM_TweenUpdate(benchmark::State& state) {
  engine::World world;
  engine::TweenSystem& system = engine::TweenSystem::Current();
  const std::int64_t count = state.range(0);
  std::vector<float> values(static_cast<std::size_t>(count));
  std::vector<engine::Tween> tweens;
  tweens.reserve(values.size());
  for (std::int64_t i = 0; i < count; ++i) {
    float& value = values[static_cast<std::size_t>(i)];
    engine::Tween tween = engine::Tweens::To([&value] { return value; },
                                             [&value](float v) { value = v; }, 1.0f, DurationOf(i))
                              .SetEase(kEases[i % 4])
                              .SetAutoKill(false);
    // The captured copy is const inside the lambda, so Restart is called on a fresh copy of the
    // handle.
    tween.OnComplete([tween] { engine::Tween(tween).Restart(); });
    tweens.push_back(tween);
  }
  auto frame = [&] {
    // Advancing the clock and running the tween pass directly leaves the rest of a world step out
    // of the measure.
    world.clock().Advance(kFrameTime);
    system.OnTweens();
  };
  // Sixty frames are about one second, the length of the shortest tweens, so the first restarts
  // fall around the end of this warm-up.
  for (int i = 0; i < 60; ++i) frame();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) frame();
  const std::uint64_t allocations = bench::AllocationCount() - before;
  benchmark::DoNotOptimize(values.data());
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenUpdate)->Arg(10000);

// One tween per iteration, made with an OnComplete that captures a Ref, as engine and game
// callbacks do, and played out in the next pass so its record goes back to the pool.
// "allocations_per_tween" counts heap allocations in the timed loop, pass included.
void BM_TweenWithRefCallback(benchmark::State& state) {
  engine::World world;
  engine::TweenSystem& system = engine::TweenSystem::Current();
  engine::SceneObject& object = engine::SceneObject::Create("target");
  const engine::Ref<engine::Transform> target(object.transform());
  int completions = 0;
  auto make = [&] {
    engine::Tweens::MoveX(object.transform(), 1.0f, 0.0f).OnComplete([target, &completions] {
      if (target) ++completions;
    });
    world.clock().Advance(kFrameTime);
    system.OnTweens();
  };
  for (int i = 0; i < 60; ++i) make();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) make();
  const std::uint64_t allocations = bench::AllocationCount() - before;
  benchmark::DoNotOptimize(completions);
  state.counters["allocations_per_tween"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TweenWithRefCallback);

// A template because each tweeny easing has a type of its own, while the resulting tween type is
// the same for all. Durations become microseconds: 1 s is 1,000,000, which steps of 16,667 pass on
// the 60th.
template <class Easing>
tweeny::tween<float> MakeTweeny(float duration, Easing easing) {
  return tweeny::from(0.0f)
      .to(1.0f)
      .during(static_cast<std::uint32_t>(duration * 1e6f))
      .via(easing);
}

tweeny::tween<float> TweenyOf(std::int64_t i) {
  const float duration = DurationOf(i);
  // The order must match kEases and InlineEase, or the benchmarks would compare different curves.
  // Tween 7 has 7 % 4 = 3, the elastic ease, and lasts 1 + 7 % 5 = 3 s.
  switch (i % 4) {
    case 0:
      return MakeTweeny(duration, tweeny::easing::quadraticOut);
    case 1:
      return MakeTweeny(duration, tweeny::easing::cubicOut);
    case 2:
      return MakeTweeny(duration, tweeny::easing::backOut);
    default:
      return MakeTweeny(duration, tweeny::easing::elasticOut);
  }
}

void BM_TweenyUpdate(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  std::vector<float> values(static_cast<std::size_t>(count));
  const auto setters = Setters(values);
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(values.size());
  for (std::int64_t i = 0; i < count; ++i) tweens.push_back(TweenyOf(i));
  auto frame = [&] {
    for (std::size_t i = 0; i < tweens.size(); ++i) {
      setters[i](tweens[i].step(kFrameMicroseconds));
      // The setter has already received the end value in this frame; the rewind takes effect from
      // the next step.
      if (tweens[i].progress() >= 1.0f) tweens[i].seek(0);
    }
  };
  for (int i = 0; i < 60; ++i) frame();
  for (auto _ : state) frame();
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenyUpdate)->Arg(10000);

// The same curves written out, one switch per tween and frame.
float InlineEase(int ease, float t) {
  constexpr float kPi = 3.14159265358979f;
  // `u` is the part still to go. At t = 0.5 the quadratic case gives 1 - 0.25 = 0.75 and the cubic
  // 1 - 0.125 = 0.875.
  const float u = 1.0f - t;
  switch (ease) {
    case 0:
      return 1.0f - u * u;
    case 1:
      return 1.0f - u * u * u;
    case 2: {
      const float s = 1.70158f;
      // Overshoots the target before settling: t = 0.5 gives about 1.088, and t = 1 gives exactly
      // 1.
      return 1.0f - u * u * ((s + 1.0f) * u - s);
    }
    default:
      // The ends are returned as they are because the formula does not land on 1: at t = 1 it
      // gives about 1.0005.
      if (t <= 0.0f || t >= 1.0f) return t;
      return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
  }
}

void BM_InlineLerpLoop(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  std::vector<float> values(static_cast<std::size_t>(count));
  const auto setters = Setters(values);
  std::vector<float> durations;
  std::vector<double> elapsed(values.size(), 0.0);
  for (std::int64_t i = 0; i < count; ++i) durations.push_back(DurationOf(i));
  auto frame = [&] {
    for (std::size_t i = 0; i < values.size(); ++i) {
      elapsed[i] += kFrameTime;
      // Going back to zero drops the time past the end and keeps t within 0 to 1. Durations are at
      // least 1 s, so the division below never meets a zero.
      if (elapsed[i] > durations[i]) elapsed[i] = 0.0;
      const float t = static_cast<float>(elapsed[i] / durations[i]);
      setters[i](InlineEase(static_cast<int>(i % 4), t));
    }
  };
  for (int i = 0; i < 60; ++i) frame();
  for (auto _ : state) frame();
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_InlineLerpLoop)->Arg(10000);

}  // namespace
