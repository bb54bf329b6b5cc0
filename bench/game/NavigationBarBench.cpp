#include <benchmark/benchmark.h>

#include <stdexcept>

#include "bench/game/FixtureBenchWorld.h"
#include "bench/support/FrameAllocations.h"
#include "engine/input/ScriptedInput.h"
#include "game/ui/UI_NavigationBar.h"
#include "viewsystem/ViewController.h"

namespace {

constexpr float kFrameTime = bench::FixtureBenchWorld::kFrameTime;

// The lobby of tests/game/fixtures/nav: "Welcome_P1" with its navigation bar, settled.
class NavBenchWorld : public bench::FixtureBenchWorld {
 public:
  NavBenchWorld() : bench::FixtureBenchWorld("nav", "Tests/Nav/Scene") {
    vs::ViewController::Instance->ChangePage("Welcome_P1");
    Frames(120);
    if (vs::ViewController::Instance->currentViewPage->name != "Welcome_P1") {
      throw std::runtime_error("nav: no Welcome_P1");
    }
  }

  game::UI_NavigationBar& bar() const {
    return *vs::ViewController::Instance->GetInjectionInstance<game::UI_NavigationBar>();
  }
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
