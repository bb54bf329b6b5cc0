#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/DataAsset.h"

namespace engine {

// How the ad stand-in behaves, from content ("Settings/Ads"). The application key is
// configuration: it lives in that file only and is never logged. Each setter refuses a value
// out of its range (ArgumentOutOfRangeError), so bad content is reported where it is.
class AdSettings : public DataAsset {
 public:
  static constexpr const char* kResourceName = "Settings/Ads";

  // 8 lowercase hexadecimal characters; the agent checks it at Init.
  std::string appKey;
  std::string rewardName = "Coins";

  // Chances in [0, 1] that a load fills.
  float interstitialFillRate() const { return interstitialFillRate_; }
  void SetInterstitialFillRate(float rate);
  float rewardedFillRate() const { return rewardedFillRate_; }
  void SetRewardedFillRate(float rate);
  // Chance in [0, 1] that a show fails.
  float showFailureRate() const { return showFailureRate_; }
  void SetShowFailureRate(float rate);
  // Seconds of real time a load takes: finite, zero or more.
  float loadLatency() const { return loadLatency_; }
  void SetLoadLatency(float seconds);
  // Seconds an ad runs before it can be closed (and closes itself headless): finite, above 0.
  float adLength() const { return adLength_; }
  void SetAdLength(float seconds);
  // Whether rewarded ads are offered at all.
  bool rewardedAvailable = true;
  int rewardAmount() const { return rewardAmount_; }
  void SetRewardAmount(int amount);
  // Seeds the draws for fills and failures, so runs repeat.
  std::int64_t seed = 1;
  // Seconds of real time the game waits for an ad's outcome before it counts the ad as
  // failed, so a provider that never answers cannot hold the game: finite, above 0.
  float resultTimeout() const { return resultTimeout_; }
  void SetResultTimeout(float seconds);

 private:
  float interstitialFillRate_ = 1.0f;
  float rewardedFillRate_ = 1.0f;
  float showFailureRate_ = 0.0f;
  float loadLatency_ = 1.0f;
  float adLength_ = 5.0f;
  int rewardAmount_ = 1;
  float resultTimeout_ = 30.0f;
};

}  // namespace engine
