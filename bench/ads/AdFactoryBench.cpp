/*
 * Measures what a frame costs while interstitial requests wait for a provider that gives no
 * result. The provider's shows yield forever, and the result timeout is set far beyond the run, so
 * the requests stay open throughout. The World is stepped past the start-up phase before the
 * allocation count is read, and the timed loop then does nothing but step it.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdFactory.h"
#include "ads/IAdManager.h"
#include "ads/RegisterTypes.h"
#include "bench/support/AllocationCounter.h"
#include "engine/ads/AdSettings.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/registry/TypeRegistry.h"

namespace {

// The simulated time of one step, whatever the step really takes.
constexpr float kFrame = 1.0f / 60.0f;

// A provider whose shows run until they are stopped.
class SilentAdManager : public ad::IAdManager {
 public:
  void Init() override {}
  void OnApplicationPause(bool) override {}
  bool ShowBannerAd(const std::string&) override { return false; }
  bool HasBannerView() override { return false; }
  bool RemoveBannerView() override { return false; }
  int GetBannerHeight() override { return 0; }
  engine::EnumeratorRef ShowInterstitialAds(const std::string&, OnFinishCallback) override {
    return Forever();
  }
  void PreLoadInterstitialAds(const std::string&) override {}
  bool IsInterstitialAdsAvaliable(const std::string&) override { return false; }
  engine::EnumeratorRef ShowRewardedAds(const std::string&, OnFinishCallback) override {
    return Forever();
  }
  void PreLoadRewardedAd(const std::vector<std::string>&) override {}
  bool IsRewardViedoAvaliable(const std::string&, OnAdLoadedCallback) override { return false; }

 private:
  // Yields once per resume and does not finish; the finish callback is dropped by the callers, so
  // a show gives no result.
  static engine::Enumerator Forever() {
    while (true) co_yield nullptr;
  }
};

// Frames of a World in which `range(0)` show requests wait for a provider that does not answer:
// the factory's bounded waits cost per frame, and allocate nothing once scheduled.
void BM_AdShowsWaitingForTheProvider(benchmark::State& state) {
  // The benchmark library can run this function several times in one process; a repeated
  // registration does nothing.
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  ad::RegisterTypes(registry);
  engine::World world;
  auto& settings = static_cast<engine::AdSettings&>(world.assets().Add(
      engine::AdSettings::kResourceName, engine::MakeObject<engine::AdSettings>()));
  // A billion simulated seconds is about 6e10 steps of 1/60 s, so the timeout does not end the
  // waits during the measurement.
  settings.SetResultTimeout(1.0e9f);
  ad::AdFactory& factory = ad::AdFactory::Instance();
  factory.Init(std::make_shared<SilentAdManager>());
  for (std::int64_t i = 0; i < state.range(0); ++i) factory.ShowInterstitialAds({});
  // 90 steps are 1.5 simulated seconds.
  for (int i = 0; i < 90; ++i) world.Step(kFrame);  // past the pause, into the provider's show
  // Read after the warm-up, so allocations made while scheduling the requests are left out.
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) world.Step(kFrame);
  // The count is divided by the iterations, which are one frame each: 50 allocations in 1000
  // frames show as 0.05.
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  // An item is one waiting request in one frame, so the runs with 1 and 100 requests can be
  // compared per request.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdShowsWaitingForTheProvider)->Arg(1)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
