#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/IApplicationLifeCycle.h"

namespace ad {

class AdFactory;

// Starts the external services when the application starts: the frame-rate target, the ad
// network adapter installed in the ad factory, the "Loading" overlay around every full-screen
// ad and the first interstitial preload. A resolve target with order 0; the application
// controller makes the one instance and calls Init. The services live until the process ends.
class ServiceAPI : public fw::IApplicationLifeCycle {
 public:
  static constexpr const char* RewardedVideo = "DefaultRewardedVideo";
  static constexpr const char* Interstitial = "DefaultInterstitial";
  static constexpr int kTargetFrameRate = 60;

  // The ad network's application key: the "appKey" of the current World's "Settings/Ads"
  // asset. Empty, with an error naming what is wrong (never the key), when the asset is missing
  // or the key is not 8 lowercase hexadecimal characters.
  static std::string appID();

  // Once per ad factory: a second call while the same factory lives changes nothing.
  void Init() override;
  void OnEnterLobby() override {}
  void OnApplicationUpdate() override {}
  void OnGamePlayUpdate() override {}
  void OnUnPauseGamePlayUpdate() override {}

 private:
  // Builds the adapter and installs it; none without a usable key, or when the factory has a
  // provider already.
  static void InstallAdapter(AdFactory& factory);

  // The factory whose services were started.
  static inline engine::Ref<AdFactory> startedFor_;
};

}  // namespace ad
