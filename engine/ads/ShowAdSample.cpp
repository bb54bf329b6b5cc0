/*
 * Runs one ad from start to end and records the events on the way. OnStart picks the settings,
 * subscribes and initialises the agent; from there the events drive the rest, with readiness or
 * availability triggering the show and a failure or a close setting the finished flag. Each
 * subscription leaves a remover behind, which OnDestroyed runs because the agent's events outlive
 * the component.
 */
#include "engine/ads/ShowAdSample.h"

#include "engine/ads/AdAgent.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

// The listener accepts the event's arguments and ignores them, so one helper serves every
// signature. Availability needs its bool and is therefore subscribed by hand.
template <class... A>
void ShowAdSample::Listen(AdEvent<A...>& event, std::string name, std::function<void()> then) {
  // AdEvent calls a snapshot of its listeners, so one removed during a call can still run; hence a
  // Ref tested on entry instead of a bare pointer.
  const Ref<ShowAdSample> self(this);
  const int id = event.Add([self, name, then](A...) {
    if (!self) return;
    self->events.push_back(name);
    if (then) then();
  });
  // Keeps a reference to the event, which must outlive this component; here it belongs to the
  // process-wide agent.
  unsubscribe_.push_back([&event, id] { event.Remove(id); });
}

void ShowAdSample::Subscribe() {
  AdAgentEvents& e = AdAgent::Instance().events();
  const auto finish = [self = Ref<ShowAdSample>(this)] {
    if (self) self->finished = true;
  };
  Listen(e.interstitialAdReady, "InterstitialAdReady",
         [] { AdAgent::Instance().ShowInterstitial(); });
  Listen(e.interstitialAdLoadFailed, "InterstitialAdLoadFailed", finish);
  Listen(e.interstitialAdShowSucceeded, "InterstitialAdShowSucceeded");
  Listen(e.interstitialAdShowFailed, "InterstitialAdShowFailed", finish);
  Listen(e.interstitialAdClicked, "InterstitialAdClicked");
  Listen(e.interstitialAdOpened, "InterstitialAdOpened");
  Listen(e.interstitialAdClosed, "InterstitialAdClosed", finish);
  Listen(e.rewardedVideoAdOpened, "RewardedVideoAdOpened");
  Listen(e.rewardedVideoAdClosed, "RewardedVideoAdClosed", finish);
  Listen(e.rewardedVideoAdStarted, "RewardedVideoAdStarted");
  Listen(e.rewardedVideoAdEnded, "RewardedVideoAdEnded");
  Listen(e.rewardedVideoAdRewarded, "RewardedVideoAdRewarded");
  Listen(e.rewardedVideoAdShowFailed, "RewardedVideoAdShowFailed", finish);
  Listen(e.rewardedVideoAdClicked, "RewardedVideoAdClicked");
  const Ref<ShowAdSample> self(this);
  const int id = e.rewardedVideoAvailabilityChanged.Add([self](bool available) {
    if (!self) return;
    self->events.push_back(available ? "RewardedVideoAvailable" : "RewardedVideoUnavailable");
    // The last two tests keep a repeated announcement from starting another ad while one is
    // showing or after the run has finished.
    if (available && self->rewarded && !self->finished &&
        AdAgent::Instance().showing() == AdAgent::Showing::None) {
      AdAgent::Instance().ShowRewardedVideo(self->placement);
    }
  });
  unsubscribe_.push_back([&e, id] { e.rewardedVideoAvailabilityChanged.Remove(id); });
}

void ShowAdSample::OnStart() {
  AdAgent& agent = AdAgent::Instance();
  const AdSettings* used = settings.get();
  if (used == nullptr) {
    used = dynamic_cast<const AdSettings*>(World::Get().assets().Find(AdSettings::kResourceName));
  }
  if (used == nullptr) {
    Log::Error(std::string("Ads sample: no settings (asset \"") + AdSettings::kResourceName + "\")",
               this);
    finished = true;
    return;
  }
  agent.SetSettings(*used);
  agent.ValidateIntegration();
  // Comes before Init so that no event resulting from it is missed. A rewarded run makes no load
  // call below and just waits for availability.
  Subscribe();
  agent.Init(used->appKey);
  if (!rewarded) agent.LoadInterstitial();
}

void ShowAdSample::OnDestroyed() {
  for (const auto& remove : unsubscribe_) remove();
  unsubscribe_.clear();
}

}  // namespace engine
