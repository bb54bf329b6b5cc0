#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/scene/SceneObject.h"

namespace {

// A frame of the audio clock with N looping players into a two-level group on the silent back
// end; reports heap allocations per frame, which should be none.
void BM_AudioClockFrame(benchmark::State& state) {
  engine::World world;
  auto clip = engine::MakeObject<engine::AudioClip>();
  auto mixer = engine::MakeObject<engine::AudioMixer>();
  mixer->SetGroups({{"Master", "", 0.0f, ""}, {"Sfx", "Master", -3.0f, "Sfx"}});
  engine::AudioMixerGroup* sfx = mixer->FindMatchingGroups("Sfx")[0];
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& player = engine::SceneObject::Create("Player").AddComponent<engine::AudioSource>();
    player.SetClip(clip.get());
    player.SetLoop(true);
    player.SetOutputAudioMixerGroup(sfx);
    player.Play();
  }
  world.Step(0.016f);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) world.Step(0.016f);
  state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) /
                                   static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AudioClockFrame)->Arg(64)->Arg(1024);

// Synthesising one second of a tone with its envelope.
void BM_SynthesizeOneSecond(benchmark::State& state) {
  engine::SynthesisSettings settings;
  settings.length = 1.0f;
  for (auto _ : state) benchmark::DoNotOptimize(engine::Synthesize(settings));
}
BENCHMARK(BM_SynthesizeOneSecond);

}  // namespace
