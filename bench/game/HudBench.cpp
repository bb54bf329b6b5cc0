#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/game/GameBenchWorld.h"
#include "bench/support/AllocationCounter.h"
#include "engine/content/ContentLoader.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"
#include "game/ui/UI_CharacterToggleGroup.h"
#include "game/ui/UI_ProgressBar.h"

namespace {

constexpr std::uint64_t kSeed = 1226;

// The test stage with the HUD scene of tests/game/fixtures/hud loaded, and a runner of the
// stage as the match logic's player.
class HudBenchWorld : public bench::GameBenchWorld {
 public:
  HudBenchWorld() : bench::GameBenchWorld(kSeed) {
    engine::ContentLoader loader(world, engine::TypeRegistry::Global());
    const engine::ContentReport report = loader.LoadDirectory(
        std::filesystem::path(SWAPSPRINT_FIXTURES) / "game" / "fixtures" / "hud");
    if (!report.ok()) throw std::runtime_error("hud:\n" + report.ToString());
    world.scenes().LoadScene("Hud");
    Step();
    engine::SceneObject& runner =
        engine::SceneObject::Instantiate(*world.assets().FindTemplate("Stage/Runner"));
    data->player = runner.GetComponent<game::Player>();
  }

  template <class T>
  T& Find(const std::string& name) {
    return *engine::SceneObject::Find(name)->GetComponent<T>();
  }
};

// The character buttons built for a new match, as each match entry does, alternating between a
// two-type and a three-type pool. "allocs/init" counts heap allocations after a warm-up.
void BM_CharacterToggleInit(benchmark::State& state) {
  HudBenchWorld hud;
  auto& group = hud.Find<game::UI_CharacterToggleGroup>("CharacterToggles");
  group.mainGamePlayData = hud.data;
  const std::vector<game::CharacterType> pools[2] = {
      {game::CharacterType::Mouth, game::CharacterType::Hand},
      {game::CharacterType::Foot, game::CharacterType::Nose, game::CharacterType::Hand}};
  for (int i = 0; i < 4; ++i) {
    hud.data->characterUsePool = pools[i % 2];
    group.Init();
  }
  std::int64_t inits = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    hud.data->characterUsePool = pools[inits % 2];
    state.ResumeTiming();
    const std::uint64_t before = bench::AllocationCount();
    group.Init();
    allocations += bench::AllocationCount() - before;
    ++inits;
  }
  state.counters["allocs/init"] = static_cast<double>(allocations) / static_cast<double>(inits);
}
BENCHMARK(BM_CharacterToggleInit);

// The progress bar's per-frame refresh during a match. "allocs/refresh" counts heap allocations.
void BM_ProgressBarRefresh(benchmark::State& state) {
  HudBenchWorld hud;
  auto& bar = hud.Find<game::UI_ProgressBar>("ProgressBar");
  bar.RefreshUI(7, 0.0f);
  float progress = 0.0f;
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t refreshes = 0;
  for (auto _ : state) {
    progress = progress >= 1.0f ? 0.0f : progress + 0.001f;
    bar.RefreshProgress(progress);
    ++refreshes;
  }
  state.counters["allocs/refresh"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(refreshes);
}
BENCHMARK(BM_ProgressBarRefresh);

}  // namespace
