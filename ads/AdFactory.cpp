/*
 * Runs full-screen ad requests as routines hosted on a component and passes the simpler provider
 * calls straight through. Both show entry points meet in StartShow, which wraps the request in a
 * shared AdRequest and starts ShowAdsRunner; that one pauses, checks the network and hands over to
 * ProviderShow, which hosts the provider's routine and polls it against a deadline. The provider's
 * answer only lands in the AdRequest; the caller hears it when the request is delivered. Init has
 * to come first, since without a provider a show ends as Faild.
 */
#include "ads/AdFactory.h"

#include <cmath>
#include <sstream>
#include <string>
#include <utility>

#include "ads/AdRequest.h"
#include "ads/AdResultTimeout.h"
#include "ads/GuardedCall.h"
#include "ads/IAdManager.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/net/Network.h"
#include "engine/routine/FramePoolAllocator.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/scene/SceneObject.h"
#include "utility/SingletonLookup.h"

namespace ad {
namespace {

constexpr const char* kNotInit = "AdFactory is not Init";

double Realtime() {
  return engine::World::Get().clock().realtimeSinceStartup();
}

void LogTimeout(float timeout, bool answered, const AdFactory* factory) {
  std::ostringstream text;
  text << "The ad provider did not finish within " << timeout << " s of real time; "
       << (answered ? "its answer stands" : "the ad counts as Faild");
  engine::Log::Warning(text.str(), factory);
}

// Stops a routine hosted by `host` when it goes out of scope, unless it has ended.
struct StopOnExit {
  StopOnExit(AdFactory& host, engine::RoutineHandle started)
      : factory(host), routine(std::move(started)) {}
  // Also runs when the coroutine frame holding this object is destroyed at a co_yield, which is
  // how an early stop reaches the provider's routine. The host is looked up again because it may
  // be gone by then.
  ~StopOnExit() {
    if (!routine.running()) return;
    if (AdFactory* host = factory.get()) host->StopRoutine(routine);
  }
  StopOnExit(const StopOnExit&) = delete;
  StopOnExit& operator=(const StopOnExit&) = delete;

  engine::Ref<AdFactory> factory;
  engine::RoutineHandle routine;
};

}  // namespace

AdFactory& AdFactory::Instance() {
  if (AdFactory* live = _instance.get()) return *live;
  engine::SceneObject& object = engine::SceneObject::Create("AdFactory");
  engine::World::Get().scenes().KeepAcrossLoads(object);
  AdFactory& created = object.AddComponent<AdFactory>();
  _instance = created;
  return created;
}

bool AdFactory::IsInternetAvaliable() {
  return engine::Network::reachability() != engine::Reachability::NotReachable;
}

void AdFactory::Init(std::shared_ptr<IAdManager> provider) {
  if (adManager) {
    engine::Log::Error("AdFactory is Inited Return", this);
    return;
  }
  if (!provider) {
    engine::Log::Error("AdFactory provider is null, Return", this);
    return;
  }
  // Must come before the move below, which leaves provider empty. typeid on the dereferenced
  // pointer gives the concrete class, not the interface.
  engine::Log::Warning("Init AdFactory with " + util::SingletonLookup::FullName(typeid(*provider)),
                       this);
  // Stored before its Init runs, so code reached from there already sees CheckInit() as true.
  adManager = std::move(provider);
  adManager->Init();
}

void AdFactory::PreLoadRewardedAd(const std::vector<std::string>& placements) {
  // Preloads before Init are dropped without a log line, unlike the banner calls, which report an
  // error.
  if (adManager) adManager->PreLoadRewardedAd(placements);
}

void AdFactory::PreLoadInterstitialAds(const std::string& placements) {
  if (adManager) adManager->PreLoadInterstitialAds(placements);
}

bool AdFactory::IsInterstitialAdsAvaliable(const std::string& placement) {
  return adManager && adManager->IsInterstitialAdsAvaliable(placement);
}

bool AdFactory::IsRewardViedoAvaliabale(const std::string& placement,
                                        OnAdLoadedCallback OnAdLoaded) {
  // Without a provider the answer is false and OnAdLoaded is dropped uncalled.
  return adManager && adManager->IsRewardViedoAvaliable(placement, std::move(OnAdLoaded));
}

bool AdFactory::RefuseBeforeInit() const {
  // True means the caller has to stop. The banner methods test this first, so short-circuiting
  // keeps them from dereferencing a null adManager.
  if (adManager) return false;
  engine::Log::Error(kNotInit, this);
  return true;
}

bool AdFactory::ShowBannerAd(const std::string& placement) {
  return !RefuseBeforeInit() && adManager->ShowBannerAd(placement);
}

int AdFactory::GetBannerHeight() {
  return RefuseBeforeInit() ? 0 : adManager->GetBannerHeight();
}

bool AdFactory::HasBannerView() {
  return !RefuseBeforeInit() && adManager->HasBannerView();
}

bool AdFactory::RemoveBannerView() {
  return !RefuseBeforeInit() && adManager->RemoveBannerView();
}

engine::RoutineHandle AdFactory::ShowInterstitialAds(OnFinishCallback OnFinish,
                                                     const std::string& placement) {
  return StartShow(AdType::Interstitial, std::move(OnFinish), placement);
}

engine::RoutineHandle AdFactory::ShowRewardedAds(OnFinishCallback OnFinish,
                                                 const std::string& placement,
                                                 const std::string& analysicData) {
  // A listener of the note may destroy this factory: it stays in memory until the call is over.
  engine::World::HookScope scope(engine::World::Get());
  // Raised before the show starts, so the note goes out even when the show then fails.
  if (OnAdAnalysic.count() > 0) GuardedCall([&] { OnAdAnalysic.Invoke(analysicData); });
  return StartShow(AdType::Reward, std::move(OnFinish), placement);
}

engine::RoutineHandle AdFactory::StartShow(AdType type, OnFinishCallback OnFinish,
                                           const std::string& placement) {
  // A listener may destroy this factory during the first step: it stays in memory until the
  // call is over.
  engine::World::HookScope scope(engine::World::Get());
  // A request for every show: from the frame pool.
  auto request = std::allocate_shared<AdRequest>(engine::FramePoolAllocator<AdRequest>(), *this,
                                                 type, placement, std::move(OnFinish));
  engine::RoutineHandle handle = StartRoutine(ShowAdsRunner(request));
  // delivered() separates a runner that never began from one that was ended during its first step:
  // the latter's guard has already delivered, and OnBeforeAdShow must not be raised for it again.
  if (handle.empty() && !request->delivered()) {
    // This object cannot host routines (it is inactive or going): the caller still gets its
    // one result, at once.
    GuardedCall([&] { OnBeforeAdShow.Invoke(); });
    // No provider was asked, so the result is still the initial Faild.
    request->Deliver();
  }
  return handle;
}

engine::Enumerator AdFactory::ShowAdsRunner(std::shared_ptr<AdRequest> request) {
  // Lives in the coroutine frame from the first step on, so stopping the runner at one of the
  // yields below still delivers the request.
  const AdRequest::Guard guard(request);
  GuardedCall([&] { OnBeforeAdShow.Invoke(); });
  co_yield engine::WaitSeconds{kPauseBeforeShow, true};
  // Checked after the pause, because the provider or the network may have changed during it.
  if (adManager && IsInternetAvaliable()) {
    co_yield ProviderShow(request);
  } else {
    const bool rewarded = request->type() == AdType::Reward;
    // With the pause before, an offline rewarded request fails after 1.0 + 1.0 = 2 s and an
    // interstitial one after 1.0 + 1.5 = 2.5 s.
    co_yield engine::WaitSeconds{rewarded ? kRewardedNotReadyWait : kInterstitialNotReadyWait,
                                 true};
    engine::Log::Info("Video is not ready please check your network or try again later.", this);
  }
  // The normal delivery; the guard then finds the request delivered and does nothing.
  request->Deliver();
}

engine::Enumerator AdFactory::ProviderShow(std::shared_ptr<AdRequest> request) {
  // Weak, so a provider that holds on to the callback does not keep the request alive, and an
  // answer after its end is ignored.
  const std::weak_ptr<AdRequest> answerTo = request;
  OnFinishCallback answer = [answerTo](RewardResult result) {
    if (const std::shared_ptr<AdRequest> open = answerTo.lock()) open->Answer(result);
  };
  const float timeout = AdResultTimeout();
  // Taken before the provider starts, so its own loading waits use up the same time. With a 30 s
  // timeout, a show started at 100 s is cut off at 130 s.
  const double deadline = Realtime() + timeout;
  // The provider's show is part of this request: when the request ends early (stopped by its
  // handle, or this component deactivated or destroyed) the show is stopped with it, so the
  // provider does not go on with a show whose caller already has its result.
  const StopOnExit provider(
      *this,
      StartRoutine(request->type() == AdType::Reward
                       ? adManager->ShowRewardedAds(request->placement(), std::move(answer))
                       : adManager->ShowInterstitialAds(request->placement(), std::move(answer))));
  // Waits for the routine to end, not for the answer: a provider may answer first and still have
  // work to do.
  while (provider.routine.running()) {
    if (Realtime() >= deadline) {
      StopRoutine(provider.routine);
      LogTimeout(timeout, request->answered(), this);
      break;
    }
    co_yield nullptr;
  }
}

// Not a coroutine itself: both settings are read at the call, so later changes to them do not
// affect a wait under way.
engine::Enumerator AdFactory::EditorIsRewardVideoAvaliabale(OnAdLoadedCallback OnAdLoaded) const {
  const float wait = isRewardViedoAvaliableLoadedTime_;
  const bool result = IsRewardViedoAvaliableLoadedResult;
  // The lambda captures nothing on purpose. The closure dies with this statement, while its
  // parameters are copied into the coroutine frame and last as long as the routine.
  return [](float seconds, bool loaded, OnAdLoadedCallback onAdLoaded) -> engine::Enumerator {
    co_yield engine::WaitSeconds{seconds, true};
    if (onAdLoaded) onAdLoaded(loaded);
  }(wait, result, std::move(OnAdLoaded));
}

void AdFactory::SetIsRewardViedoAvaliableLoadedTime(float seconds) {
  // The isfinite test is needed for NaN, which would pass the comparison with zero. On a throw the
  // old value stays.
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    throw engine::ArgumentOutOfRangeError(
        "IsRewardViedoAvaliableLoadedTime must be finite and not negative, not " +
        std::to_string(seconds));
  }
  isRewardViedoAvaliableLoadedTime_ = seconds;
}

void AdFactory::OnApplicationPause(bool paused) {
  if (adManager) adManager->OnApplicationPause(paused);
}

}  // namespace ad
