#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "bench/support/FrameAllocations.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterTypes.h"
#include "game/ui/UI_NavigationBar.h"
#include "utility/GlobalTimer.h"
#include "viewsystem/ViewController.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

// The lobby of tests/game/fixtures/nav: "Welcome_P1" with its navigation bar, settled.
class NavBenchWorld {
 public:
  NavBenchWorld() {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    game::RegisterTypes(registry);
    engine::Prefs::Replace(engine::PrefsStore::InMemory());
    loader_ = std::make_unique<engine::ContentLoader>(world, registry);
    const engine::ContentReport report = loader_->LoadDirectory(
        std::filesystem::path(SWAPSPRINT_FIXTURES) / "game" / "fixtures" / "nav");
    if (!report.ok()) throw std::runtime_error("nav:\n" + report.ToString());
    util::GlobalTimer::deltaTime();
    world.scenes().LoadScene("Tests/Nav/Scene");
    Frames(2);
    vs::ViewController::Instance->ChangePage("Welcome_P1");
    Frames(120);
    if (vs::ViewController::Instance->currentViewPage->name != "Welcome_P1") {
      throw std::runtime_error("nav: no Welcome_P1");
    }
  }
  ~NavBenchWorld() { engine::Log::SetLevel(level_); }
  NavBenchWorld(const NavBenchWorld&) = delete;
  NavBenchWorld& operator=(const NavBenchWorld&) = delete;

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrameTime);
  }
  game::UI_NavigationBar& bar() const {
    return *vs::ViewController::Instance->GetInjectionInstance<game::UI_NavigationBar>();
  }

  engine::World world;

 private:
  engine::LogLevel level_ = engine::Log::Level();
  std::unique_ptr<engine::ContentLoader> loader_;
};

// One lobby frame with the bar at rest: the highlight and fillers are placed, the width is
// watched. The counters give the heap allocations of single frames.
void BM_NavigationBarLobbyFrame(benchmark::State& state) {
  NavBenchWorld w;
  bench::FrameAllocations allocations;
  for (auto _ : state) allocations.Measure([&] { w.world.Step(kFrameTime); });
  allocations.Report(state);
}
BENCHMARK(BM_NavigationBarLobbyFrame);

// One lobby frame while the player drags with the pointer held and the preview shifts the
// highlight, which then snaps to its target every frame.
void BM_NavigationBarHeldPointerFrame(benchmark::State& state) {
  NavBenchWorld w;
  engine::ScriptedInput input(w.world);
  input.Press({5.0f, 5.0f});
  w.Frames(2);
  bench::FrameAllocations allocations;
  float preview = 0.0f;
  for (auto _ : state) {
    preview = preview > 100.0f ? -100.0f : preview + 1.0f;
    w.bar().Preview(preview);
    allocations.Measure([&] { w.world.Step(kFrameTime); });
  }
  allocations.Report(state);
}
BENCHMARK(BM_NavigationBarHeldPointerFrame);

// One lobby frame while the highlight glides and the selection tweens run: a selection is
// started (outside the measure) every 20 frames, alternating between two tabs.
void BM_NavigationBarGlideFrame(benchmark::State& state) {
  NavBenchWorld w;
  bench::FrameAllocations allocations;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 20 == 0) w.bar().MoveBackground(w.bar().currentIndex == 0 ? 2 : 0);
    allocations.Measure([&] { w.world.Step(kFrameTime); });
  }
  allocations.Report(state);
}
BENCHMARK(BM_NavigationBarGlideFrame);

}  // namespace
