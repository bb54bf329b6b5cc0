/*
 * Times an eased interpolation from 2 to 12 in three ways: with a constant style, with a style the
 * compiler cannot see, and with the quadratic formula written in the loop. The loops share the
 * same time steps and report the allocations made while they ran, so the results can be compared
 * directly.
 */
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "utility/EaseUtility.h"

namespace {

using util::EaseStyle;
using util::EaseUtility;

// Both loops walk t over 0..1 in the same steps, so only the easing call differs.
constexpr float kStep = 1.0f / 1024.0f;

// Yields 0, 1/1024 and so on up to 1023/1024, then wraps to 0, so t never reaches 1. These values
// are exact in a float, so no rounding error builds up.
float NextTime(float t) {
  return t + kStep < 1.0f ? t + kStep : 0.0f;
}

// The figure is the total for the whole loop, not per iteration, so `before` has to be read just
// ahead of the loop.
void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before));
}

// The usual call: the style is written at the call site.
void BM_EasedLerpStyle(benchmark::State& state) {
  float from = 2.0f;
  float to = 12.0f;
  // Makes the compiler treat the end values as unknown; otherwise it could fold them into the loop
  // as constants.
  benchmark::DoNotOptimize(from);
  benchmark::DoNotOptimize(to);
  // One call ahead of the first count keeps anything allocated only on first use out of the
  // result.
  benchmark::DoNotOptimize(EaseUtility::EasedLerp(from, to, 0.5f, EaseStyle::QuadEaseOut));
  const std::uint64_t before = bench::AllocationCount();
  float t = 0.0f;
  for (auto _ : state) {
    float value = EaseUtility::EasedLerp(from, to, t, EaseStyle::QuadEaseOut);
    benchmark::DoNotOptimize(value);
    t = NextTime(t);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_EasedLerpStyle);

// The style only known at run time, as when it comes from content.
void BM_EasedLerpStyleFromData(benchmark::State& state) {
  EaseStyle style = EaseStyle::QuadEaseOut;
  float from = 2.0f;
  float to = 12.0f;
  benchmark::DoNotOptimize(style);
  benchmark::DoNotOptimize(from);
  benchmark::DoNotOptimize(to);
  const std::uint64_t before = bench::AllocationCount();
  float t = 0.0f;
  for (auto _ : state) {
    float value = EaseUtility::EasedLerp(from, to, t, style);
    benchmark::DoNotOptimize(value);
    t = NextTime(t);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_EasedLerpStyleFromData);

void BM_InlineOutQuad(benchmark::State& state) {
  float from = 2.0f;
  float to = 12.0f;
  benchmark::DoNotOptimize(from);
  benchmark::DoNotOptimize(to);
  const std::uint64_t before = bench::AllocationCount();
  float t = 0.0f;
  for (auto _ : state) {
    const float change = to - from;
    // At t = 0.5 this is -10 * 0.5 * -1.5 + 2 = 9.5, already past the midpoint of 7 because the
    // curve slows towards its end.
    float value = -change * t * (t - 2.0f) + from;
    benchmark::DoNotOptimize(value);
    t = NextTime(t);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_InlineOutQuad);

}  // namespace

// Defines main, so no other file linked into the same program may do so.
BENCHMARK_MAIN();
