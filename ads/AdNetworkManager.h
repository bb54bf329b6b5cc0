#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdFactory.h"
#include "ads/IAdManager.h"
#include "engine/routine/Enumerator.h"

namespace ad {

// The game's ad provider over the engine's ad agent: initialises it with the application key,
// keeps one interstitial preloaded, turns the agent's events into one RewardResult per show and
// forwards the pause state. No banners. Its routines end quietly if the adapter goes first; a
// show that never closes ends Faild after AdResultTimeout seconds of real time. Main thread
// only.
class AdNetworkManager : public IAdManager {
 public:
  using AdsLoadState = AdFactory::AdsLoadState;

  static constexpr const char* kLogTag = "AdNetwork: ";
  // Windows of the show routines, in seconds of real frame time.
  static constexpr float kInterstitialLoadWindow = 2.0f;
  static constexpr float kRewardedLoadWindow = 1.5f;
  static constexpr int kRewardedLoadTries = 3;

  // The key is configuration: it is kept for Init and never logged.
  AdNetworkManager(std::string AppId, std::string DefaultRewaredPlacement,
                   std::string DefaultIterstitialPlacement, std::string DefaultBannerPlacement);
  ~AdNetworkManager() override;
  AdNetworkManager(const AdNetworkManager&) = delete;
  AdNetworkManager& operator=(const AdNetworkManager&) = delete;

  void Init() override;
  void OnApplicationPause(bool isPaused) override;
  bool ShowBannerAd(const std::string& placement) override;
  bool HasBannerView() override { return false; }
  bool RemoveBannerView() override { return false; }
  int GetBannerHeight() override { return 0; }
  engine::EnumeratorRef ShowInterstitialAds(const std::string& placement,
                                            OnFinishCallback OnComplete) override;
  void PreLoadInterstitialAds(const std::string& placements) override;
  bool IsInterstitialAdsAvaliable(const std::string& placement) override;
  engine::EnumeratorRef ShowRewardedAds(const std::string& placement,
                                        OnFinishCallback OnFinish) override;
  void PreLoadRewardedAd(const std::vector<std::string>& placements) override;
  bool IsRewardViedoAvaliable(const std::string& placement, OnAdLoadedCallback OnAdLoaded) override;

  void PreloadInterstitial(const std::string& id);
  void _ShowInterstitialAds();
  void Destroy() {}

  static const std::string& defaultRewaredPlacement() { return _defaultRewaredPlacement; }
  static const std::string& defaultIterstitialPlacement() { return _defaultIterstitialPlacement; }
  static const std::string& defaultBannerPlacement() { return _defaultBannerPlacement; }

  bool isShowedInterstitialAds = false;
  AdsLoadState loadState_interstitialAds = AdsLoadState::Exception;
  bool isInterstitialAdClose = false;
  bool isInterstitialShowFaild = false;
  bool isInterstitialLoading = false;
  OnAdLoadedCallback OnAdLoaded;
  bool isRewardAdClose = false;
  bool isRewardShowFaild = false;
  bool isRewarded = false;

 private:
  engine::Enumerator InterstitialRoutine(OnFinishCallback OnComplete);
  engine::Enumerator RewardedRoutine(std::string placement, OnFinishCallback OnFinish);
  void Subscribe();
  void Unsubscribe();

  static inline std::string _appKey;
  static inline std::string _defaultRewaredPlacement;
  static inline std::string _defaultIterstitialPlacement;
  static inline std::string _defaultBannerPlacement;

  // Its routines hold a weak copy and stop once this adapter is gone.
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
  std::vector<std::function<void()>> unsubscribe_;
  // The World whose agent holds the listeners; its agent forgets them when it goes.
  std::uint64_t subscribedWorld_ = 0;
};

}  // namespace ad
