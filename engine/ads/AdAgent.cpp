/*
 * Simulates an ad service: countdowns play the part of loading and showing, random draws decide
 * fills and failures, and results are reported as events. Init fixes the behaviour for the
 * session, and until it succeeds, load and show requests only report an error. Advance runs the
 * countdowns, and one that runs out changes the state. Emit queues an event and posts its delivery
 * to the current World, where DeliverNext invokes the listeners.
 */
#include "engine/ads/AdAgent.h"

#include <algorithm>

#include "engine/ads/AdAgentSystem.h"
#include "engine/ads/AdKey.h"
#include "engine/ads/AdSettings.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/net/Network.h"

namespace engine {
namespace {

constexpr const char* kTag = "Ads: ";

AdError NoInternet() {
  return {AdError::kNoInternet, "no internet connection"};
}

}  // namespace

AdAgent& AdAgent::Instance() {
  static AdAgent agent;
  return agent;
}

void AdAgent::EnsureFrameSystem() {
  if (World* world = World::Current()) world->GetOrAddSystem<AdAgentSystem>();
}

template <class... A, class... V>
void AdAgent::Emit(AdEvent<A...> AdAgentEvents::*event, V... values) {
  World* world = World::Current();
  // Without a World there is nothing to deliver through, so the event is dropped, not kept for
  // later.
  if (world == nullptr) return;
  EnsureFrameSystem();
  // The event waits in the agent; the queue gets a call small enough for it to hold in place.
  pending_.push_back([this, event, values...] { (events_.*event).Invoke(values...); });
  // One call is posted per queued event and delivers one event. The captured generation turns
  // calls posted before a Reset into no-ops, so they cannot deliver events emitted after it.
  world->Post([this, generation = generation_] {
    if (generation == generation_) DeliverNext();
  });
}

// Events leave in the order they were emitted; a listener may emit more meanwhile.
void AdAgent::DeliverNext() {
  if (pending_.empty()) return;
  // The event leaves the queue before it runs, so a listener that emits or resets the agent can
  // change pending_ without destroying the function being executed.
  const PendingEvent event = std::move(pending_.front());
  pending_.pop_front();
  event();
}

AdAgent::Behaviour AdAgent::BehaviourOf(const AdSettings& settings) {
  Behaviour b;
  b.known = true;
  b.registeredKey = settings.appKey;
  b.interstitialFillRate = settings.interstitialFillRate();
  b.rewardedFillRate = settings.rewardedFillRate();
  b.showFailureRate = settings.showFailureRate();
  b.loadLatency = settings.loadLatency();
  b.adLength = settings.adLength();
  b.rewardedAvailable = settings.rewardedAvailable;
  b.rewardName = settings.rewardName;
  b.rewardAmount = settings.rewardAmount();
  b.seed = settings.seed;
  return b;
}

// Init copies the behaviour, so settings chosen after it don't affect the running session.
// ValidateIntegration sees them at once.
void AdAgent::SetSettings(const AdSettings& settings) {
  chosen_ = BehaviourOf(settings);
}

AdAgent::Behaviour AdAgent::CurrentBehaviour() const {
  // Settings passed to SetSettings win over the World's asset.
  if (chosen_) return *chosen_;
  if (World* world = World::Current()) {
    const auto* settings =
        dynamic_cast<const AdSettings*>(world->assets().Find(AdSettings::kResourceName));
    if (settings != nullptr) return BehaviourOf(*settings);
  }
  return {};
}

// Goes through the checks without stopping at the first problem, so one call logs them together.
// It changes no state and can run before Init.
bool AdAgent::ValidateIntegration() {
  const Behaviour b = CurrentBehaviour();
  bool ok = true;
  const auto problem = [&](const std::string& text) {
    Log::Error(std::string(kTag) + "integration: " + text);
    ok = false;
  };
  if (World::Current() == nullptr) problem("no World runs, so no event can be delivered");
  if (!b.known) problem(std::string("no settings (asset \"") + AdSettings::kResourceName + "\")");
  if (b.known && !IsWellFormedAdKey(b.registeredKey)) {
    problem("the settings' application key is not 8 lowercase hexadecimal characters");
  }
  if (ok) Log::Info(std::string(kTag) + "integration: ok");
  return ok;
}

void AdAgent::Init(const std::string& appKey) {
  // A failed Init is final too: its error is kept and reported by later requests until Reset.
  if (initialised_ || initError_) {
    Log::Warning(std::string(kTag) + "Init called again; ignored");
    return;
  }
  EnsureFrameSystem();
  behaviour_ = CurrentBehaviour();
  // Seeding here makes a session repeatable: the same seed and the same order of draws give the
  // same fills and failures.
  random_.seed(static_cast<std::uint64_t>(behaviour_.seed));
  if (!IsWellFormedAdKey(appKey)) {
    initError_ = AdError{AdError::kMalformedKey,
                         "the application key is not 8 lowercase hexadecimal characters"};
  } else if (behaviour_.known && appKey != behaviour_.registeredKey) {
    initError_ = AdError{AdError::kUnknownKey, "the application key is not registered"};
  }
  if (initError_) {
    Log::Error(std::string(kTag) + "Init failed: " + initError_->description);
    return;
  }
  initialised_ = true;
  Log::Info(std::string(kTag) + "initialised");
  // Rewarded ads need no load request. The first countdown starts here.
  if (behaviour_.rewardedAvailable) rewardedLoad_ = behaviour_.loadLatency;
}

std::optional<AdError> AdAgent::Unusable() const {
  if (initError_) return initError_;
  if (!initialised_) return AdError{AdError::kNotInitialised, "the agent is not initialised"};
  return std::nullopt;
}

bool AdAgent::Draw(float chance) {
  // The shift leaves 53 bits of a 64-bit number, as many as a double holds exactly, and the scale
  // brings them to at least 0 and below 1. A chance of 0 therefore never succeeds and a chance of
  // 1 always does.
  const double unit = static_cast<double>(random_() >> 11) * 0x1.0p-53;
  return unit < chance;
}

// A request while an ad is ready repeats the ready event. One made during a load is absorbed, so
// that load still ends in a single result.
void AdAgent::LoadInterstitial() {
  if (const auto error = Unusable()) {
    Emit(&AdAgentEvents::interstitialAdLoadFailed, *error);
  } else if (interstitialReady_) {
    Emit(&AdAgentEvents::interstitialAdReady);
  } else if (!interstitialLoad_) {
    interstitialLoad_ = behaviour_.loadLatency;
  }
}

bool AdAgent::IsInterstitialReady() const {
  return initialised_ && interstitialReady_;
}

void AdAgent::ShowInterstitial() {
  const auto fail = [&](AdError error) {
    Emit(&AdAgentEvents::interstitialAdShowFailed, std::move(error));
  };
  if (const auto error = Unusable()) return fail(*error);
  if (showing_ != Showing::None) return fail({AdError::kAlreadyShowing, "an ad is showing"});
  if (!interstitialReady_) return fail({AdError::kNothingReady, "no interstitial is ready"});
  // The ad is used up before the failure draw, so a failed show needs a new LoadInterstitial.
  interstitialReady_ = false;
  if (Draw(behaviour_.showFailureRate))
    return fail({AdError::kShowFailed, "the ad failed to show"});
  showing_ = Showing::Interstitial;
  showLeft_ = behaviour_.adLength;
  lengthOver_ = false;
  Emit(&AdAgentEvents::interstitialAdOpened);
  Emit(&AdAgentEvents::interstitialAdShowSucceeded);
}

bool AdAgent::IsRewardedVideoAvailable() const {
  // Connectivity is read at the time of the call. Going offline hides a ready ad without
  // discarding it, and it is available again once the network returns.
  return initialised_ && rewardedReady_ && Network::reachability() != Reachability::NotReachable;
}

void AdAgent::ShowRewardedVideo(const std::string& placementName) {
  const auto fail = [&](AdError error) {
    Emit(&AdAgentEvents::rewardedVideoAdShowFailed, std::move(error));
  };
  if (const auto error = Unusable()) return fail(*error);
  if (showing_ != Showing::None) return fail({AdError::kAlreadyShowing, "an ad is showing"});
  if (!IsRewardedVideoAvailable()) {
    return fail({AdError::kNothingReady, "no rewarded ad is available"});
  }
  // Unlike an interstitial, a rewarded ad stays ready when this draw fails, so the show can be
  // tried again.
  if (Draw(behaviour_.showFailureRate))
    return fail({AdError::kShowFailed, "the ad failed to show"});
  rewardedReady_ = false;
  showing_ = Showing::Rewarded;
  showLeft_ = behaviour_.adLength;
  lengthOver_ = false;
  placement_ = placementName;
  Emit(&AdAgentEvents::rewardedVideoAdOpened);
  // The ad is spent, and the next load starts only when this one closes.
  Emit(&AdAgentEvents::rewardedVideoAvailabilityChanged, false);
  Emit(&AdAgentEvents::rewardedVideoAdStarted);
}

void AdAgent::OnApplicationPause(bool paused) {
  paused_ = paused;
}

float AdAgent::remainingSeconds() const {
  // The last step can take showLeft_ below zero while the ad waits to be closed, hence the lower
  // bound.
  return showing_ == Showing::None ? 0.0f : std::max(showLeft_, 0.0f);
}

void AdAgent::CloseAd() {
  // Closing a rewarded ad before its length is over bypasses EndOfLength, so listeners get the
  // closed event without a reward.
  if (showing_ != Showing::None) EndShow();
}

void AdAgent::ClickAd() {
  if (showing_ == Showing::Interstitial) Emit(&AdAgentEvents::interstitialAdClicked);
  if (showing_ == Showing::Rewarded) {
    Emit(&AdAgentEvents::rewardedVideoAdClicked,
         AdPlacement{placement_, behaviour_.rewardName, behaviour_.rewardAmount});
  }
}

void AdAgent::Advance(float seconds) {
  // Written as a negation so that NaN is rejected along with zero and negative steps.
  if (paused_ || !(seconds > 0.0f)) return;
  // With a latency of 1.0 and steps of 0.4, the countdown goes to 0.6, 0.2 and -0.2 and finishes
  // on the third step. The overshoot is not carried into a later countdown.
  if (interstitialLoad_ && (*interstitialLoad_ -= seconds) <= 0.0f) FinishInterstitialLoad();
  if (rewardedLoad_ && (*rewardedLoad_ -= seconds) <= 0.0f) FinishRewardedLoad();
  // lengthOver_ keeps EndOfLength, and with it the reward, from running again on each step while
  // the ad waits for CloseAd.
  if (showing_ != Showing::None && !lengthOver_ && (showLeft_ -= seconds) <= 0.0f) EndOfLength();
}

void AdAgent::FinishInterstitialLoad() {
  // Cleared first, so that Advance doesn't finish this load twice and a new request can start
  // another.
  interstitialLoad_.reset();
  if (Network::reachability() == Reachability::NotReachable) {
    Emit(&AdAgentEvents::interstitialAdLoadFailed, NoInternet());
  } else if (Draw(behaviour_.interstitialFillRate)) {
    interstitialReady_ = true;
    Emit(&AdAgentEvents::interstitialAdReady);
  } else {
    Emit(&AdAgentEvents::interstitialAdLoadFailed, AdError{AdError::kNoFill, "no fill"});
  }
}

void AdAgent::FinishRewardedLoad() {
  // Rewarded ads load by themselves: an unfilled load tries again after the latency.
  rewardedLoad_.reset();
  // Offline, the && skips the draw, so a failed attempt uses up no random number.
  if (Network::reachability() != Reachability::NotReachable && Draw(behaviour_.rewardedFillRate)) {
    rewardedReady_ = true;
    Emit(&AdAgentEvents::rewardedVideoAvailabilityChanged, true);
  } else {
    rewardedLoad_ = behaviour_.loadLatency;
  }
}

void AdAgent::EndOfLength() {
  lengthOver_ = true;
  if (showing_ == Showing::Rewarded) {
    Emit(&AdAgentEvents::rewardedVideoAdEnded);
    Emit(&AdAgentEvents::rewardedVideoAdRewarded,
         AdPlacement{placement_, behaviour_.rewardName, behaviour_.rewardAmount});
  }
  // The close comes after the reward event. If the ad doesn't close itself, it stays open until
  // CloseAd.
  if (closesItself_) EndShow();
}

void AdAgent::EndShow() {
  // The kind is remembered because showing_ is cleared before the closing event is chosen.
  const Showing shown = showing_;
  showing_ = Showing::None;
  showLeft_ = 0.0f;
  if (shown == Showing::Interstitial) Emit(&AdAgentEvents::interstitialAdClosed);
  if (shown == Showing::Rewarded) {
    Emit(&AdAgentEvents::rewardedVideoAdClosed);
    if (behaviour_.rewardedAvailable) rewardedLoad_ = behaviour_.loadLatency;
  }
}

void AdAgent::Reset() {
  events_.RemoveAll();
  ++generation_;
  // The raised number must survive the assignment, which replaces the whole agent. If it went from
  // 4 to 5, calls posted under 4 stay invalid; a fresh agent's own starting number could match old
  // calls again.
  const std::uint64_t generation = generation_;
  *this = AdAgent();
  generation_ = generation;
}

}  // namespace engine
