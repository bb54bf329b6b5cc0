#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "utility/SimpleAudio.h"

namespace {

// One short effect played and finished per iteration, after the effect players have warmed up;
// reports heap allocations per effect (the routine frame comes from the routine pool).
void BM_SimpleAudioPlaySFX(benchmark::State& state) {
  engine::Prefs::Replace(engine::PrefsStore::InMemory());
  engine::World world;
  auto clip = engine::AudioClip::FromSamples("Tick", std::vector<engine::AudioSample>(400, 0));
  util::SimpleAudio& audio = util::SimpleAudio::Instance();
  for (int i = 0; i < 4; ++i) audio.PlaySFX(clip.get(), util::AudioOutput::Sfx);
  for (int i = 0; i < 3; ++i) world.Step(0.016f);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    audio.PlaySFX(clip.get(), util::AudioOutput::Sfx);
    world.Step(0.016f);
  }
  state.counters["allocs/effect"] = static_cast<double>(bench::AllocationCount() - before) /
                                    static_cast<double>(state.iterations());
}
BENCHMARK(BM_SimpleAudioPlaySFX);

}  // namespace
