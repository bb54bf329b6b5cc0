/*
 * Describes the ad types to the type registry, tying each string name to a member or to a getter
 * and setter pair. Numbers with a limited range are registered as properties with their checking
 * setters, while the others are plain fields that point straight at the member.
 */
#include "engine/ads/RegisterAdsTypes.h"

#include "engine/ads/AdSettings.h"
#include "engine/ads/ShowAdSample.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void RegisterAdsTypes(TypeRegistry& registry) {
  // The key is a plain field although it has a fixed format, because the agent checks it at Init.
  registry.Class<AdSettings>("Engine.Ads.AdSettings")
      .Base<DataAsset>()
      .Field("appKey", &AdSettings::appKey)
      .Field("rewardName", &AdSettings::rewardName)
      .Field("rewardedAvailable", &AdSettings::rewardedAvailable)
      .Field("seed", &AdSettings::seed)
      .Property("interstitialFillRate", &AdSettings::interstitialFillRate,
                &AdSettings::SetInterstitialFillRate)
      .Property("rewardedFillRate", &AdSettings::rewardedFillRate, &AdSettings::SetRewardedFillRate)
      .Property("showFailureRate", &AdSettings::showFailureRate, &AdSettings::SetShowFailureRate)
      .Property("loadLatency", &AdSettings::loadLatency, &AdSettings::SetLoadLatency)
      .Property("adLength", &AdSettings::adLength, &AdSettings::SetAdLength)
      .Property("rewardAmount", &AdSettings::rewardAmount, &AdSettings::SetRewardAmount)
      .Property("resultTimeout", &AdSettings::resultTimeout, &AdSettings::SetResultTimeout);
  // Only the inputs are registered; the event list and the finished flag are results of a run.
  registry.Class<ShowAdSample>("Engine.Ads.ShowAdSample")
      .Base<Component>()
      .Field("settings", &ShowAdSample::settings)
      .Field("rewarded", &ShowAdSample::rewarded)
      .Field("placement", &ShowAdSample::placement);
}

}  // namespace engine
