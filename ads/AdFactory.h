#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdViewEventAnalysic.h"
#include "engine/ads/AdEvent.h"
#include "engine/core/InplaceFunction.h"
#include "engine/core/Ref.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"

namespace ad {

class AdRequest;
class IAdManager;

// The one facade through which the game asks for ads. It forwards to the installed provider and
// adds a short real-time pause before each full-screen ad, the network check, the events around
// every show and a result that always reaches the caller: each show request calls its OnFinish
// exactly once, whatever the provider does. A provider that never finishes is waited for
// AdResultTimeout seconds of real time; a request stopped early (its handle, this object
// deactivated or destroyed, the World closing) reports Faild then, with the events raised while
// this component lives, and stops its provider's show. A process-wide component on the object
// "AdFactory", kept across scene loads. Main thread only.
class AdFactory : public engine::Component {
 public:
  enum class AdType { None = 0, Banner = 1, Reward = 2, Interstitial = 3 };
  enum class RewardResult { Success = 0, Declined = 1, Faild = 2, Error = 3 };
  enum class AdsLoadState {
    Loading = 0,
    Loaded = 1,
    Failed = 2,
    Rewarded = 3,
    RewardSuccess = 4,
    Declined = 5,
    Exception = 6,
    Complete = 7
  };
  // Callables of up to 64 bytes are kept in place: a show's callbacks allocate nothing.
  using OnFinishCallback = engine::InplaceFunction<void(RewardResult)>;
  using OnAdLoadedCallback = engine::InplaceFunction<void(bool)>;

  static constexpr float kPauseBeforeShow = 1.0f;
  static constexpr float kInterstitialNotReadyWait = 1.5f;
  static constexpr float kRewardedNotReadyWait = 1.0f;

  // The instance, made on first use (and again once its object was destroyed).
  static AdFactory& Instance();
  // True unless the device reports no network reachability at all.
  static bool IsInternetAvaliable();

  // Installs the provider once and calls its Init; a second one or none is refused.
  void Init(std::shared_ptr<IAdManager> provider);
  bool CheckInit() const { return adManager != nullptr; }

  void PreLoadRewardedAd(const std::vector<std::string>& placements);
  void PreLoadInterstitialAds(const std::string& placements);
  bool IsInterstitialAdsAvaliable(const std::string& placement);
  bool IsRewardViedoAvaliabale(const std::string& placement = "",
                               OnAdLoadedCallback OnAdLoaded = {});

  bool ShowBannerAd(const std::string& placement = "");
  int GetBannerHeight();
  bool HasBannerView();
  bool RemoveBannerView();

  // Start a show on this component; wait for the handle to know the show is over.
  engine::RoutineHandle ShowInterstitialAds(OnFinishCallback OnFinish,
                                            const std::string& placement = "");
  engine::RoutineHandle ShowRewardedAds(OnFinishCallback OnFinish,
                                        const std::string& placement = "",
                                        const std::string& analysicData = "");

  // Waits IsRewardViedoAvaliableLoadedTime seconds of real time, then answers
  // IsRewardViedoAvaliableLoadedResult: the content editor's stand-in for a provider.
  engine::Enumerator EditorIsRewardVideoAvaliabale(OnAdLoadedCallback OnAdLoaded) const;

  void OnApplicationPause(bool paused) override;

  // Seconds, finite and not negative (ArgumentOutOfRangeError otherwise).
  float IsRewardViedoAvaliableLoadedTime() const { return isRewardViedoAvaliableLoadedTime_; }
  void SetIsRewardViedoAvaliableLoadedTime(float seconds);

  std::shared_ptr<IAdManager> adManager;

  RewardResult EditorTestResult = RewardResult::Success;
  bool IsRewardViedoAvaliableDirectResult = false;
  bool IsRewardViedoAvaliableLoadedResult = true;
  bool IsInterstitialAvaliable = true;

  engine::AdEvent<const std::string&> OnAdAnalysic;
  engine::AdEvent<> OnBeforeAdShow;
  engine::AdEvent<> OnAfterAdShow;
  engine::AdEvent<AdType, RewardResult, const std::string&> OnAdResult;

 private:
  // The show runner of both kinds; the request's type picks the provider call and the waits.
  engine::Enumerator ShowAdsRunner(std::shared_ptr<AdRequest> request);
  // The provider's show, hosted here and waited for AdResultTimeout seconds of real time.
  engine::Enumerator ProviderShow(std::shared_ptr<AdRequest> request);
  engine::RoutineHandle StartShow(AdType type, OnFinishCallback OnFinish,
                                  const std::string& placement);
  bool RefuseBeforeInit() const;

  static inline engine::Ref<AdFactory> _instance;
  float isRewardViedoAvaliableLoadedTime_ = 2.0f;
};

}  // namespace ad
