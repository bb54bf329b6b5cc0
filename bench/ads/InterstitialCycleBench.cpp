#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "ads/AdFactory.h"
#include "ads/RegisterTypes.h"
#include "ads/ServiceAPI.h"
#include "bench/support/FrameAllocations.h"
#include "engine/ads/AdSettings.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/routine/RoutineHandle.h"
#include "viewsystem/ViewControllerBase.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// Frames after the show's end in which the cover fades out.
constexpr int kSettleFrames = 60;
constexpr int kShowFrameLimit = 60 * 60;

// A view controller with the "Loading" cover of the ads, and the ad settings.
std::vector<std::pair<std::string, std::string>> Content() {
  return {{"UIRoot.json",
           R"({ "template": "Bench/UIRoot", "root": { "name": "UIRoot", "components": [
            { "type": "Engine.UI.RectTransform" }, { "type": "Engine.UI.Canvas" },
            { "type": "Engine.UI.GraphicHitTester" } ] } })"},
          {"Cover.json",
           R"({ "template": "Bench/Cover", "root": { "name": "Cover", "components": [
            { "type": "Engine.UI.RectTransform", "fields": { "sizeDelta": [1080, 1920] } },
            { "type": "Engine.UI.CanvasGroup" }, { "type": "Engine.UI.Image" },
            { "type": "VandrelGames.ViewElement",
              "fields": { "transition": "GroupAlpha", "canvasInTime": 0.3, "canvasOutTime": 0.2 } } ] } })"},
          {"SaveData.json",
           R"({ "asset": "Bench/ViewSystemSaveData", "type": "VandrelGames.ViewSystemSaveData",
            "fields": { "globalSetting": { "ViewControllerObjectPath": "ViewController",
                                           "UIRoot": { "template": "Bench/UIRoot" } },
                        "viewPages": [ { "viewPage": { "name": "Loading", "viewPageType": "Overlay",
                          "canvasSortOrder": 100, "viewPageItems": [
                          { "name": "Cover", "viewElementObject": { "template": "Bench/Cover" } } ] } } ] } })"},
          {"Scene.json",
           R"({ "scene": "Bench/Views", "objects": [ { "name": "ViewController", "components": [
            { "type": "Engine.UI.RectTransform" },
            { "type": "VandrelGames.ViewController",
              "fields": { "viewSystemSaveData": { "asset": "Bench/ViewSystemSaveData" } } } ] } ] })"},
          {"Ads.json",
           R"({ "asset": "Settings/Ads", "type": "Engine.Ads.AdSettings", "fields": {
            "appKey": "9f3e7a21", "loadLatency": 0.5, "adLength": 1, "resultTimeout": 30 } })"}};
}

// One interstitial from the request to the cover's fade-out after it; false when it got stuck.
bool ShowAndClose(engine::World& world, bench::FrameAllocations& allocations) {
  engine::RoutineHandle show = ad::AdFactory::Instance().ShowInterstitialAds({});
  for (int frame = 0; show.running(); ++frame) {
    if (frame == kShowFrameLimit) return false;
    allocations.Measure([&] { world.Step(kFrameTime); });
  }
  for (int frame = 0; frame < kSettleFrames; ++frame) {
    allocations.Measure([&] { world.Step(kFrameTime); });
  }
  return !vs::ViewControllerBase::_incance->HasOverlayPageLive();
}

// An interstitial shown and closed through the game's provider over the engine's ad stand-in,
// covered by the "Loading" overlay: the factory's pause, the provider's show, the agent's
// events, the cover's show and leave. Counters: heap allocations per frame, the most and the
// mean, after a warm-up show. One show per iteration.
void BM_InterstitialShowAndClose(benchmark::State& state) {
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  ad::RegisterTypes(registry);
  const engine::LogLevel level = engine::Log::Level();
  engine::Log::SetLevel(engine::LogLevel::Error);
  {
    engine::World world;
    engine::ContentLoader loader(world, registry);
    if (!loader.LoadTexts(Content()).ok()) {
      state.SkipWithError("content did not load");
      engine::Log::SetLevel(level);
      return;
    }
    world.scenes().LoadScene("Bench/Views");
    world.Step(kFrameTime);
    ad::ServiceAPI services;
    services.Init();
    for (int frame = 0; frame < 60; ++frame) world.Step(kFrameTime);  // the first preload

    bench::FrameAllocations warmUp;
    bool closed = ShowAndClose(world, warmUp);
    bench::FrameAllocations allocations;
    for (auto _ : state) {
      if (!closed) break;
      closed = ShowAndClose(world, allocations);
    }
    if (!closed) state.SkipWithError("a show did not end with the cover gone");
    allocations.Report(state);
    state.counters["frames/show"] = benchmark::Counter(static_cast<double>(allocations.frames()),
                                                       benchmark::Counter::kAvgIterations);
  }
  engine::Log::SetLevel(level);
}
BENCHMARK(BM_InterstitialShowAndClose);

}  // namespace
