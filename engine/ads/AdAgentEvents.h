/*
 * Groups the agent's events in one struct, so that a listener subscribes to a member directly and
 * the agent can name an event by pointer to member when it emits one. Each member keeps its own
 * listener list and numbers its own ids, so an id returned by one event's Add must go back to that
 * same event's Remove.
 */
#pragma once

#include "engine/ads/AdError.h"
#include "engine/ads/AdEvent.h"
#include "engine/ads/AdPlacement.h"

namespace engine {

// The fifteen events of the ad agent, all delivered on the main thread by the frame loop.
struct AdAgentEvents {
  AdEvent<> interstitialAdReady;
  AdEvent<const AdError&> interstitialAdLoadFailed;
  AdEvent<> interstitialAdShowSucceeded;
  AdEvent<const AdError&> interstitialAdShowFailed;
  AdEvent<> interstitialAdClicked;
  AdEvent<> interstitialAdOpened;
  AdEvent<> interstitialAdClosed;

  AdEvent<> rewardedVideoAdOpened;
  AdEvent<> rewardedVideoAdClosed;
  AdEvent<bool> rewardedVideoAvailabilityChanged;
  AdEvent<> rewardedVideoAdStarted;
  AdEvent<> rewardedVideoAdEnded;
  AdEvent<const AdPlacement&> rewardedVideoAdRewarded;
  AdEvent<const AdError&> rewardedVideoAdShowFailed;
  AdEvent<const AdPlacement&> rewardedVideoAdClicked;

  void RemoveAll();
};

// Clears the events one by one, so an event added to the struct needs a line here too, or its
// listeners outlive the clear.
inline void AdAgentEvents::RemoveAll() {
  interstitialAdReady.RemoveAll();
  interstitialAdLoadFailed.RemoveAll();
  interstitialAdShowSucceeded.RemoveAll();
  interstitialAdShowFailed.RemoveAll();
  interstitialAdClicked.RemoveAll();
  interstitialAdOpened.RemoveAll();
  interstitialAdClosed.RemoveAll();
  rewardedVideoAdOpened.RemoveAll();
  rewardedVideoAdClosed.RemoveAll();
  rewardedVideoAvailabilityChanged.RemoveAll();
  rewardedVideoAdStarted.RemoveAll();
  rewardedVideoAdEnded.RemoveAll();
  rewardedVideoAdRewarded.RemoveAll();
  rewardedVideoAdShowFailed.RemoveAll();
  rewardedVideoAdClicked.RemoveAll();
}

}  // namespace engine
