/*
 * Adapts the event-driven ad agent to the routine-based provider contract. Init starts the agent
 * and subscribes handlers that mostly just set flags; the two show routines clear those flags,
 * wait for an ad, show it, then poll the flags once a frame until the ad closes, fails or runs out
 * of time. The flags are shared by successive shows of a kind, so each routine resets its own
 * before it begins. Handlers and routines can outlast the adapter, and both test a weak copy of
 * lifetime_ before touching members.
 */
#include "ads/AdNetworkManager.h"

#include <string>
#include <string_view>
#include <utility>

#include "ads/AdResultTimeout.h"
#include "engine/ads/AdAgent.h"
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/routine/WaitSeconds.h"

namespace ad {
namespace {

using RewardResult = AdFactory::RewardResult;

engine::AdAgent& Agent() {
  return engine::AdAgent::Instance();
}

// Whether information lines are written; messages are only built when they are.
bool Informing() {
  return engine::Log::Level() <= engine::LogLevel::Info;
}

void Tagged(std::string_view text) {
  if (!Informing()) return;
  std::string line = AdNetworkManager::kLogTag;
  line += text;
  engine::Log::Info(line);
}

const char* Capitalised(bool value) {
  return value ? "True" : "False";
}

std::string Failure(const char* what, const char* codeSeparator, const engine::AdError& error) {
  return std::string("I got ") + what + ", code" + codeSeparator + std::to_string(error.code) +
         ", description : " + error.description;
}

float FrameTime() {
  return engine::World::Get().clock().unscaledDeltaTime();
}

double Realtime() {
  return engine::World::Get().clock().realtimeSinceStartup();
}

// Callers may pass no callback; the outcome is then dropped.
void Finish(const AdFactory::OnFinishCallback& onFinish, RewardResult result) {
  if (onFinish) onFinish(result);
}

}  // namespace

AdNetworkManager::AdNetworkManager(std::string AppId, std::string DefaultRewaredPlacement,
                                   std::string DefaultIterstitialPlacement,
                                   std::string DefaultBannerPlacement) {
  // The key and the placements are static, so constructing another adapter replaces them for
  // existing ones too.
  _appKey = std::move(AppId);
  _defaultRewaredPlacement = std::move(DefaultRewaredPlacement);
  _defaultIterstitialPlacement = std::move(DefaultIterstitialPlacement);
  _defaultBannerPlacement = std::move(DefaultBannerPlacement);
}

AdNetworkManager::~AdNetworkManager() {
  Unsubscribe();
}

void AdNetworkManager::Init() {
  Tagged("Checking the ad agent's integration");
  Agent().ValidateIntegration();
  if (Informing()) Tagged("Engine version " + engine::Application::engineVersion());
  Tagged("Initialising the ad agent");
  Agent().Init(_appKey);
  Subscribe();
}

void AdNetworkManager::Subscribe() {
  // Makes a repeated Init harmless: the old handlers go first, so an event is not handled twice.
  Unsubscribe();
  engine::AdAgentEvents& e = Agent().events();
  // An earlier listener of the same event may destroy this adapter; the call still reaches
  // the later ones, so each checks that the adapter lives.
  const auto listen = [&](auto& event, auto handler) {
    // The handlers capture a raw this, which is why the weak check has to come before the call.
    const int id = event.Add([alive = std::weak_ptr<int>(lifetime_), handler](auto&&... args) {
      if (!alive.expired()) handler(args...);
    });
    // The remover refers to an event inside the agent, so it may run only while that agent's World
    // exists; Unsubscribe checks this.
    unsubscribe_.push_back([&event, id] { event.Remove(id); });
  };
  listen(e.interstitialAdReady, [this] {
    Tagged("I got InterstitialAdReadyEvent");
    // Cleared here and on a failed load, so that the next PreloadInterstitial may ask the agent
    // again.
    isInterstitialLoading = false;
    // Ends the load poll in InterstitialRoutine.
    loadState_interstitialAds = AdsLoadState::Loaded;
  });
  listen(e.interstitialAdLoadFailed, [this](const engine::AdError& error) {
    if (Informing()) Tagged(Failure("InterstitialAdLoadFailedEvent", ": ", error));
    isInterstitialLoading = false;
  });
  listen(e.interstitialAdShowSucceeded, [] { Tagged("I got InterstitialAdShowSucceededEvent"); });
  listen(e.interstitialAdShowFailed, [this](const engine::AdError& error) {
    if (Informing()) Tagged(Failure("InterstitialAdShowFailedEvent", " :  ", error));
    // Makes the waiting InterstitialRoutine stop and report Faild.
    isInterstitialShowFaild = true;
  });
  listen(e.interstitialAdClicked, [] { Tagged("I got InterstitialAdClickedEvent"); });
  listen(e.interstitialAdOpened, [] { Tagged("I got InterstitialAdOpenedEvent"); });
  listen(e.interstitialAdClosed, [this] {
    Tagged("I got InterstitialAdClosedEvent");
    isInterstitialAdClose = true;
  });
  listen(e.rewardedVideoAvailabilityChanged, [this](bool available) {
    if (Informing()) {
      Tagged(std::string("I got RewardedVideoAvailabilityChangedEvent, value = ") +
             Capitalised(available));
    }
    // A copy: the listener may install another one.
    if (const OnAdLoadedCallback listener = OnAdLoaded) listener(available);
  });
  listen(e.rewardedVideoAdOpened, [] { Tagged("I got RewardedVideoAdOpenedEvent"); });
  listen(e.rewardedVideoAdRewarded, [this](const engine::AdPlacement& placement) {
    if (Informing()) {
      Tagged("I got RewardedVideoAdRewardedEvent, amount = " +
             std::to_string(placement.rewardAmount) + " name = " + placement.rewardName);
    }
    // Only noted here. RewardedRoutine reads it after the ad has closed, so a reward raised after
    // the close event still counts if it arrives before the routine resumes.
    isRewarded = true;
  });
  listen(e.rewardedVideoAdClosed, [this] {
    Tagged("I got RewardedVideoAdClosedEvent");
    isRewardAdClose = true;
  });
  listen(e.rewardedVideoAdStarted, [] { Tagged("I got RewardedVideoAdStartedEvent"); });
  listen(e.rewardedVideoAdEnded, [] { Tagged("I got RewardedVideoAdEndedEvent"); });
  listen(e.rewardedVideoAdShowFailed, [this](const engine::AdError& error) {
    if (Informing()) Tagged(Failure("RewardedVideoAdShowFailedEvent", " :  ", error));
    isRewardShowFaild = true;
  });
  listen(e.rewardedVideoAdClicked, [](const engine::AdPlacement& placement) {
    if (Informing()) Tagged("I got RewardedVideoAdClickedEvent, name = " + placement.rewardName);
  });
  const engine::World* world = engine::World::Current();
  subscribedWorld_ = world != nullptr ? world->serial() : 0;
}

void AdNetworkManager::Unsubscribe() {
  // Once its World is gone the agent has forgotten these listeners, and its ids name others.
  const engine::World* world = engine::World::Current();
  if (world != nullptr && world->serial() == subscribedWorld_) {
    for (const auto& remove : unsubscribe_) remove();
  }
  // Cleared even when the removers were skipped, so they cannot run later against another World's
  // agent.
  unsubscribe_.clear();
}

void AdNetworkManager::OnApplicationPause(bool isPaused) {
  if (Informing()) Tagged(std::string("OnApplicationPause = ") + Capitalised(isPaused));
  Agent().OnApplicationPause(isPaused);
}

bool AdNetworkManager::ShowBannerAd(const std::string& /*placement*/) {
  Tagged("Banners are not supported by the ad agent's adapter");
  return false;
}

engine::EnumeratorRef AdNetworkManager::ShowInterstitialAds(const std::string& /*placement*/,
                                                            OnFinishCallback OnComplete) {
  return InterstitialRoutine(std::move(OnComplete));
}

void AdNetworkManager::PreLoadInterstitialAds(const std::string& placements) {
  PreloadInterstitial(placements);
}

bool AdNetworkManager::IsInterstitialAdsAvaliable(const std::string& /*placement*/) {
  return Agent().IsInterstitialReady();
}

engine::EnumeratorRef AdNetworkManager::ShowRewardedAds(const std::string& placement,
                                                        OnFinishCallback OnFinish) {
  return RewardedRoutine(placement, std::move(OnFinish));
}

// Nothing is requested here; RewardedRoutine simply polls the agent until a video is available.
void AdNetworkManager::PreLoadRewardedAd(const std::vector<std::string>& /*placements*/) {}

bool AdNetworkManager::IsRewardViedoAvaliable(const std::string& /*placement*/,
                                              OnAdLoadedCallback onAdLoaded) {
  if (!AdFactory::IsInternetAvaliable()) {
    // Offline, the listener is answered at once and not stored, so an earlier stored one stays in
    // place.
    if (onAdLoaded) onAdLoaded(false);
    return false;
  }
  // Replaces the previous listener, and an empty one clears it. It is called on the agent's next
  // availability change, while the return value tells the state right now.
  OnAdLoaded = std::move(onAdLoaded);
  return Agent().IsRewardedVideoAvailable();
}

void AdNetworkManager::PreloadInterstitial(const std::string& /*id*/) {
  // Allows one load at a time. The flag falls when the agent reports ready or failed, or when an
  // ad is shown.
  if (isInterstitialLoading) {
    engine::Log::Info("PreloadInterstitial return due to last load is not finish");
    return;
  }
  if (Agent().IsInterstitialReady()) return;
  // Set before the call, so an event raised inside LoadInterstitial can clear it again.
  isInterstitialLoading = true;
  Agent().LoadInterstitial();
}

void AdNetworkManager::_ShowInterstitialAds() {
  if (!Agent().IsInterstitialReady()) {
    engine::Log::Info(
        "Cannot show interstitialAds, Handler is loaded, but somehow IsLoaded is still not "
        "loaded.");
    return;
  }
  Agent().ShowInterstitial();
  // Lets the PreloadInterstitial at the end of InterstitialRoutine through to the agent.
  isInterstitialLoading = false;
  isShowedInterstitialAds = true;
}

engine::Enumerator AdNetworkManager::InterstitialRoutine(OnFinishCallback OnComplete) {
  // Held in the coroutine frame, so it can be tested after the adapter is gone. A new co_yield
  // here needs the same check after it, before members are used.
  const std::weak_ptr<int> alive = lifetime_;
  // The adapter's own placement, read where it is: the preloads do not look at it.
  const std::string& id = _defaultIterstitialPlacement;
  // Stays Error when the agent has no interstitial ready once the load wait is over.
  RewardResult result = RewardResult::Error;
  // Flags left from the previous show would end the wait below at once.
  isInterstitialAdClose = false;
  isInterstitialShowFaild = false;
  co_yield engine::WaitSeconds{0.5f, true};
  if (alive.expired()) co_return;
  if (loadState_interstitialAds != AdsLoadState::Loaded) {
    PreloadInterstitial(id);
    // The frame the poll starts in counts towards the window.
    for (float waited = FrameTime(); loadState_interstitialAds != AdsLoadState::Loaded;
         waited += FrameTime()) {
      // At 0.5 s a frame, waited runs 0.5, 1.0, 1.5, 2.0, so the poll gives up on its fourth
      // check, after three yields.
      if (waited >= kInterstitialLoadWindow) {
        // Asks for an ad for a later show; it returns early if the first load is still pending.
        PreloadInterstitial(id);
        Finish(OnComplete, RewardResult::Faild);
        co_return;
      }
      co_yield nullptr;
      if (alive.expired()) co_return;
    }
  }
  if (Agent().IsInterstitialReady()) {
    result = RewardResult::Success;
    _ShowInterstitialAds();
    // Counted from the show itself, so the load wait does not shorten it.
    const double deadline = Realtime() + AdResultTimeout();
    while (!isInterstitialAdClose && !isInterstitialShowFaild && Realtime() < deadline) {
      co_yield nullptr;
      if (alive.expired()) co_return;
    }
    // Success needs a close without a show failure; a failure flag wins even if the ad also
    // closed, and reaching the deadline counts as Faild.
    if (isInterstitialShowFaild || !isInterstitialAdClose) result = RewardResult::Faild;
  }
  // Comes before Finish because the callback may destroy the adapter; nothing after that call
  // touches a member.
  PreloadInterstitial(id);
  Finish(OnComplete, result);
}

// The placement is taken by value, since the routine outlives the caller's string.
engine::Enumerator AdNetworkManager::RewardedRoutine(std::string placement,
                                                     OnFinishCallback OnFinish) {
  const std::weak_ptr<int> alive = lifetime_;
  int tries = 0;
  isRewardAdClose = false;
  isRewardShowFaild = false;
  isRewarded = false;
  if (placement.empty()) placement = _defaultRewaredPlacement;
  co_yield engine::WaitSeconds{0.2f, true};
  if (alive.expired()) co_return;
  // Each full window counts as one try and restarts the clock. At 0.5 s a frame the tries fall on
  // checks 3, 6 and 9, so the third one ends the request as Faild after about 3 x 1.5 = 4.5 s. A
  // try only waits; it sends no load request.
  for (float waited = FrameTime(); !Agent().IsRewardedVideoAvailable(); waited += FrameTime()) {
    if (waited >= kRewardedLoadWindow) {
      waited = 0.0f;
      engine::Log::Info("Try load times : " + std::to_string(++tries));
      if (tries >= kRewardedLoadTries) {
        Finish(OnFinish, RewardResult::Faild);
        co_return;
      }
    }
    co_yield nullptr;
    if (alive.expired()) co_return;
  }
  Agent().ShowRewardedVideo(placement);
  const double deadline = Realtime() + AdResultTimeout();
  while (!isRewardAdClose && !isRewardShowFaild && Realtime() < deadline) {
    co_yield nullptr;
    if (alive.expired()) co_return;
  }
  RewardResult result = RewardResult::Faild;
  // Closed with a reward is Success, closed without one is Declined. A show failure or a passed
  // deadline leaves Faild, even if a reward was noted.
  if (!isRewardShowFaild && isRewardAdClose) {
    result = isRewarded ? RewardResult::Success : RewardResult::Declined;
  }
  Finish(OnFinish, result);
}

}  // namespace ad
