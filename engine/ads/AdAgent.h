#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "engine/ads/AdAgentEvents.h"
#include "engine/core/InplaceFunction.h"
#include "engine/core/RingQueue.h"

namespace engine {

class AdSettings;

// The process-wide agent of the ad network stand-in. Loads take the configured latency and
// fill at the configured rates; shows run for the ad's length. Every outcome arrives as an
// event on the main thread through the frame loop (the World's main-thread queue), never
// inside the call that caused it. Its timers run on real time and stand still while the
// application is paused. The agent forgets everything when its World goes. Main thread only.
class AdAgent {
 public:
  enum class Showing { None, Interstitial, Rewarded };

  static AdAgent& Instance();

  AdAgentEvents& events() { return events_; }

  // Behaviour for the next Init, in place of the current World's "Settings/Ads" asset.
  void SetSettings(const AdSettings& settings);

  // Checks that the agent can work here: a World to deliver events, settings, a well-formed
  // registered key. Logs each finding; true when all hold.
  bool ValidateIntegration();
  // Starts the agent with the application key. A malformed or unknown key is logged (never the
  // key itself) and every later load and show fails with that error.
  void Init(const std::string& appKey);
  bool initialised() const { return initialised_; }

  void LoadInterstitial();
  bool IsInterstitialReady() const;
  void ShowInterstitial();
  bool IsRewardedVideoAvailable() const;
  void ShowRewardedVideo(const std::string& placementName);
  void OnApplicationPause(bool paused);

  // The ad on screen.
  Showing showing() const { return showing_; }
  // Seconds left of its length; 0 once it may be closed.
  float remainingSeconds() const;
  // The player's close button. Closing a rewarded ad before its end forfeits the reward.
  void CloseAd();
  // The player tapped the ad.
  void ClickAd();
  // Headless the ad closes itself at the end of its length (the default); the drawn ad turns
  // that off and waits for its close button.
  void SetClosesItself(bool closesItself) { closesItself_ = closesItself; }

  // Runs the timers by `seconds` of real time; the frame loop calls it each frame.
  void Advance(float seconds);
  // Forgets state, settings and listeners.
  void Reset();

 private:
  struct Behaviour {
    bool known = false;
    std::string registeredKey;
    float interstitialFillRate = 1.0f;
    float rewardedFillRate = 1.0f;
    float showFailureRate = 0.0f;
    float loadLatency = 1.0f;
    float adLength = 5.0f;
    bool rewardedAvailable = true;
    std::string rewardName = "Coins";
    int rewardAmount = 1;
    std::int64_t seed = 1;
  };

  AdAgent() = default;
  static Behaviour BehaviourOf(const AdSettings& settings);
  Behaviour CurrentBehaviour() const;
  std::optional<AdError> Unusable() const;
  bool Draw(float chance);
  void FinishInterstitialLoad();
  void FinishRewardedLoad();
  void EndOfLength();
  void EndShow();
  template <class... A, class... V>
  void Emit(AdEvent<A...> AdAgentEvents::*event, V... values);
  void DeliverNext();
  static void EnsureFrameSystem();

  using PendingEvent = InplaceFunction<void()>;

  AdAgentEvents events_;
  // Emitted events not yet delivered, oldest first; each has one call in the World's queue.
  RingQueue<PendingEvent> pending_;
  std::optional<Behaviour> chosen_;
  Behaviour behaviour_;
  std::mt19937_64 random_;
  bool initialised_ = false;
  std::optional<AdError> initError_;
  bool paused_ = false;
  bool closesItself_ = true;
  std::uint64_t generation_ = 0;

  std::optional<float> interstitialLoad_;  // seconds left of a load
  bool interstitialReady_ = false;
  std::optional<float> rewardedLoad_;
  bool rewardedReady_ = false;
  Showing showing_ = Showing::None;
  float showLeft_ = 0.0f;
  bool lengthOver_ = false;
  std::string placement_;
};

}  // namespace engine
