#pragma once

#include <string>
#include <vector>

#include "ads/AdFactory.h"
#include "engine/routine/EnumeratorRef.h"

namespace ad {

// The contract of an ad provider behind the ad factory. A show returns a routine that calls
// OnFinish once with the outcome before it ends; the factory hosts it.
class IAdManager {
 public:
  using RewardResult = AdFactory::RewardResult;
  using OnFinishCallback = AdFactory::OnFinishCallback;
  using OnAdLoadedCallback = AdFactory::OnAdLoadedCallback;

  virtual ~IAdManager() = default;

  virtual void Init() = 0;
  virtual void OnApplicationPause(bool isPaused) = 0;
  virtual bool ShowBannerAd(const std::string& placement) = 0;
  virtual bool HasBannerView() = 0;
  virtual bool RemoveBannerView() = 0;
  virtual int GetBannerHeight() = 0;
  virtual engine::EnumeratorRef ShowInterstitialAds(const std::string& placement,
                                                    OnFinishCallback OnFinish) = 0;
  virtual void PreLoadInterstitialAds(const std::string& placements) = 0;
  virtual bool IsInterstitialAdsAvaliable(const std::string& placement) = 0;
  virtual engine::EnumeratorRef ShowRewardedAds(const std::string& placement,
                                                OnFinishCallback OnFinish) = 0;
  virtual void PreLoadRewardedAd(const std::vector<std::string>& placements) = 0;
  virtual bool IsRewardViedoAvaliable(const std::string& placement,
                                      OnAdLoadedCallback OnAdLoaded) = 0;
};

}  // namespace ad
