#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "bench/game/GameBenchWorld.h"
#include "bench/support/FrameAllocations.h"
#include "engine/content/ContentLoader.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/LoadingManager.h"

namespace {

constexpr std::uint64_t kSeed = 1226;

// The splash of tests/game/fixtures/loading, with "Game" a scene of one object whose activation
// is held back, so the loader stays at 0.9 once it has built it.
class SplashBenchWorld : public bench::GameBenchWorld {
 public:
  SplashBenchWorld() : bench::GameBenchWorld(kSeed) {
    const auto path = std::filesystem::path(SWAPSPRINT_FIXTURES) / "game" / "fixtures" / "loading" /
                      "Splash.json";
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    engine::ContentLoader loader(world, engine::TypeRegistry::Global());
    const engine::ContentReport report = loader.LoadText("Splash.json", text.str());
    if (!report.ok()) throw std::runtime_error("loading:\n" + report.ToString());
    world.scenes().RegisterSource(game::LoadingManager::kGameSceneName,
                                  [](engine::Scene& scene) { scene.CreateRoot("GameRoot"); });
  }

  game::LoadingManager& LoadSplash() {
    world.scenes().LoadScene(game::LoadingManager::kSplashSceneName);
    return *game::LoadingManager::Instance;
  }
  // One frame, holding back the activation of "Game" once its load has started.
  void StepHolding(game::LoadingManager& manager) {
    Step();
    if (manager.async_GameScene) manager.async_GameScene->SetAllowSceneActivation(false);
  }
};

// A whole splash, from the scene's load until the loader reports the game scene built: the logo,
// the fades, the cover and the load. Each iteration loads the splash anew; the counters are the
// heap allocations of its frames.
void BM_SplashUntilLoaded(benchmark::State& state) {
  SplashBenchWorld splash;
  bench::FrameAllocations allocations;
  for (auto _ : state) {
    game::LoadingManager& manager = splash.LoadSplash();
    while (!manager.IsLoadFinish()) allocations.Measure([&] { splash.StepHolding(manager); });
    state.PauseTiming();
    manager.async_GameScene->SetAllowSceneActivation(true);  // the next load queues behind it
    splash.Step();
    state.ResumeTiming();
  }
  allocations.Report(state);
  state.counters["frames/splash"] =
      static_cast<double>(allocations.frames()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SplashUntilLoaded)->Unit(benchmark::kMillisecond);

// The frame that repeats while the loader holds at 0.9: the bar and the percentage refreshed.
void BM_SplashFrameWhileTheLoadWaits(benchmark::State& state) {
  SplashBenchWorld splash;
  game::LoadingManager& manager = splash.LoadSplash();
  while (!manager.IsLoadFinish()) splash.StepHolding(manager);
  for (int i = 0; i < 60; ++i) splash.Step();  // the bar's fade-out ends
  splash.StepFramesCountingAllocations(state);
}
BENCHMARK(BM_SplashFrameWhileTheLoadWaits);

}  // namespace
