/*
 * Measures bilinear downscaling of a generated texture, once with the processor count set to 0 and
 * once with it set to 1. Both benchmarks share one body, and its thread counter shows how many
 * threads each setting gave.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "utility/TextureScale.h"

namespace {

using engine::Color;
using engine::Texture;
using util::TextureScale;

constexpr int kSource = 1024;
constexpr int kTarget = 512;

Texture MakeSource() {
  Texture texture(kSource, kSource);
  for (int y = 0; y < kSource; ++y)
    for (int x = 0; x < kSource; ++x)
      texture.SetPixel(x, y, {x / 1024.0f, y / 1024.0f, ((x ^ y) & 255) / 255.0f, 1.0f});
  return texture;
}

// Scales a fresh copy of the 1024 x 1024 source to 512 x 512 per iteration; the copy is not
// timed. Wall time, since the work is spread over threads.
void ScaleBilinear(benchmark::State& state, int32_t processors) {
  const Texture source = MakeSource();
  TextureScale::SetProcessorCount(processors);
  for (auto _ : state) {
    state.PauseTiming();
    // Scaling changes the texture it is given, so reusing one would make later iterations start
    // from 512 x 512.
    Texture texture = source;
    state.ResumeTiming();
    TextureScale::Bilinear(texture, kTarget, kTarget);
    benchmark::DoNotOptimize(texture.GetPixels().data());
  }
  // Read before the reset below, which would change what it reports. The setting is static and
  // outlives this run.
  state.counters["threads"] = static_cast<double>(TextureScale::processorCount());
  TextureScale::SetProcessorCount(0);
  // Items are target pixels, 262144 per iteration.
  state.SetItemsProcessed(state.iterations() * kTarget * kTarget);
}

void BM_TextureScaleBilinear(benchmark::State& state) {
  ScaleBilinear(state, 0);
}
BENCHMARK(BM_TextureScaleBilinear)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TextureScaleBilinearOneThread(benchmark::State& state) {
  ScaleBilinear(state, 1);
}
BENCHMARK(BM_TextureScaleBilinearOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
