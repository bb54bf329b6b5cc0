#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/registry/TypeRegistry.h"
#include "viewsystem/RegisterTypes.h"
#include "viewsystem/ViewController.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

// A page of `count` fading panels; every panel is its own pooled instance.
std::string PageJson(const std::string& name, int count) {
  std::string items;
  for (int i = 0; i < count; ++i) {
    if (i > 0) items += ",";
    items += R"({ "name": "P)" + std::to_string(i) +
             R"(", "viewElementObject": { "template": "Bench/Panel" }, "sortingOrder": )" +
             std::to_string(i % 7) + "}";
  }
  return R"({ "viewPage": { "name": ")" + name + R"(", "viewPageItems": [)" + items + "] } }";
}

std::vector<std::pair<std::string, std::string>> Content(int count) {
  return {{"UIRoot.json",
           R"({ "template": "Bench/UIRoot", "root": { "name": "UIRoot", "components": [
            { "type": "Engine.UI.RectTransform" }, { "type": "Engine.UI.Canvas" },
            { "type": "Engine.UI.GraphicHitTester" } ] } })"},
          {"Panel.json",
           R"({ "template": "Bench/Panel", "root": { "name": "Panel", "components": [
            { "type": "Engine.UI.RectTransform", "fields": { "sizeDelta": [100, 40] } },
            { "type": "Engine.UI.CanvasGroup" }, { "type": "Engine.UI.Image" },
            { "type": "VandrelGames.ViewElement",
              "fields": { "transition": "GroupAlpha", "canvasInTime": 0.1, "canvasOutTime": 0.1 } } ] } })"},
          {"SaveData.json",
           R"({ "asset": "Bench/ViewSystemSaveData", "type": "VandrelGames.ViewSystemSaveData",
            "fields": { "globalSetting": { "ViewControllerObjectPath": "ViewController",
                                           "UIRoot": { "template": "Bench/UIRoot" } },
                        "viewPages": [)" +
               PageJson("A", count) + "," + PageJson("B", count) + "] } }"},
          {"Scene.json",
           R"({ "scene": "Bench/Views", "objects": [ { "name": "ViewController", "components": [
            { "type": "Engine.UI.RectTransform" },
            { "type": "VandrelGames.ViewController",
              "fields": { "viewSystemSaveData": { "asset": "Bench/ViewSystemSaveData" } } } ] } ] })"}};
}

void RegisterTypes() {
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  vs::RegisterTypes(registry);
}

// Changes to the page and steps frames until the change has completed; the frames it took.
int ChangeTo(engine::World& world, vs::ViewController& controller, const std::string& page) {
  controller.ChangePage(page);
  int frames = 0;
  while (controller.IsPageTransition()) {
    world.Step(kFrameTime);
    ++frames;
  }
  return frames;
}

// A change between two pages of N elements each, run to completion: the incoming page is
// placed and fades in while the outgoing one fades out and goes back to the pool. Counters:
// frames per change and heap allocations per frame, once both pages have been shown.
void BM_FullPageChange(benchmark::State& state) {
  RegisterTypes();
  engine::Log::SetLevel(engine::LogLevel::Error);
  engine::World world;
  engine::ContentLoader loader(world, engine::TypeRegistry::Global());
  if (!loader.LoadTexts(Content(static_cast<int>(state.range(0)))).ok()) {
    state.SkipWithError("content did not load");
    return;
  }
  world.scenes().LoadScene("Bench/Views");
  world.Step(kFrameTime);
  vs::ViewController& controller = *vs::ViewController::Instance.get();
  // Both pages shown, and their instances recovered into the pool, twice.
  for (int i = 0; i < 4; ++i) ChangeTo(world, controller, i % 2 == 0 ? "A" : "B");
  for (int i = 0; i < 30; ++i) world.Step(kFrameTime);

  std::int64_t frames = 0;
  std::uint64_t allocations = 0;
  bool toA = true;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    frames += ChangeTo(world, controller, toA ? "A" : "B");
    allocations += bench::AllocationCount() - before;
    toA = !toA;
  }
  state.counters["frames_per_change"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(frames > 0 ? static_cast<double>(allocations) / frames : 0.0);
  engine::Log::SetLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_FullPageChange)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
