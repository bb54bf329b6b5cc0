/*
 * Runs the AdNetworkManager adapter against the engine's ad agent, whose load time, fill and show
 * failures are set through the ad settings. The fixture builds the world, the agent and an adapter
 * but leaves Init to each test, so that settings and listeners can be put in place first. Run
 * starts a show routine on the host and steps the world until it ends, while Answer keeps its one
 * result. Other tests raise the agent's events by hand to reach the adapter's handlers directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdFactory.h"
#include "ads/AdNetworkManager.h"
#include "engine/ads/AdAgent.h"
#include "engine/app/Application.h"
#include "engine/net/Network.h"
#include "tests/ads/support/AdsWorld.h"
#include "tests/support/LogCapture.h"

namespace ad {
namespace {

using engine::AdAgent;
using engine::LogLevel;
using RewardResult = AdFactory::RewardResult;
using AdsLoadState = AdFactory::AdsLoadState;
using Lines = std::vector<std::string>;
constexpr float kFrame = AdsWorld::kFrameTime;
// Logged without the adapter's tag, so a search for lines starting with kLogTag does not find it.
constexpr const char* kBusy = "PreloadInterstitial return due to last load is not finish";

Lines Starting(const Lines& lines, const std::string& prefix) {
  Lines found;
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  }
  return found;
}

class AdNetworkManagerTest : public ::testing::Test {
 protected:
  AdNetworkManagerTest() : settings(w.AddAdSettings()), host(w.Host()) {}
  // Two tests stop the agent from closing its ads; switching that back on keeps the change from
  // reaching a later test.
  ~AdNetworkManagerTest() override { agent.SetClosesItself(true); }

  void Init() { adapter->Init(); }
  // Runs a show on the host until it answers; the answer's time is kept in `took`.
  std::optional<RewardResult> Run(engine::EnumeratorRef show, double maxSeconds = 20.0) {
    // `answer` has to be reset before a second run: an old value would trip the check in Answer
    // and could be returned here as the new result.
    const double start = w.now();
    const engine::RoutineHandle handle = host.StartRoutine(std::move(show));
    // Running out of time is not reported here; `answer` then stays empty and the caller's
    // comparison fails.
    w.RunUntil([&] { return !handle.running(); }, maxSeconds);
    took = w.now() - start;
    return answer;
  }
  AdFactory::OnFinishCallback Answer() {
    return [this](RewardResult result) {
      EXPECT_FALSE(answer.has_value()) << "answered twice";
      answer = result;
    };
  }

  AdsWorld w;
  engine::AdSettings& settings;
  RoutineHost& host;
  AdAgent& agent = AdAgent::Instance();
  std::shared_ptr<AdNetworkManager> adapter = std::make_shared<AdNetworkManager>(
      AdsWorld::kKey, "DefaultRewardedVideo", "DefaultInterstitial", "");
  std::optional<RewardResult> answer;
  double took = 0.0;
};

TEST_F(AdNetworkManagerTest, InitStartsTheAgentWithTheKeyAndNeverLogsIt) {
  LogCapture log;
  Init();
  EXPECT_TRUE(agent.initialised());
  const Lines info = Starting(log.Messages(LogLevel::Info), AdNetworkManager::kLogTag);
  ASSERT_EQ(info.size(), 3u);
  EXPECT_NE(info[1].find(engine::Application::engineVersion()), std::string::npos);
  // Goes through entries of every level, since the key must not turn up in a warning or an error
  // either.
  for (const engine::LogEntry& entry : log.Entries()) {
    EXPECT_EQ(entry.message.find(AdsWorld::kKey), std::string::npos) << entry.message;
  }
  EXPECT_EQ(AdNetworkManager::defaultRewaredPlacement(), "DefaultRewardedVideo");
  EXPECT_EQ(AdNetworkManager::defaultIterstitialPlacement(), "DefaultInterstitial");
}

// After a pause of 0.5 s the first interstitial gets a window of 2 s to load. A load of 3 s, or
// one that does not fill, is therefore given up at 2.5 s, while a failed show answers at 0.5 + 1 =
// 1.5 s because no ad time follows.
TEST_F(AdNetworkManagerTest, TheFirstInterstitialIsLoadedAndShownWithinItsWindowOrFails) {
  struct Case {
    const char* name;
    float latency;
    float fill;
    float showFailure;
    RewardResult result;
    double seconds;  // from the request to the answer
    bool shown;
  };
  const Case cases[] = {
      // 0.5 s pause, 1 s load, 1 s ad.
      {"loads in time", 1.0f, 1.0f, 0.0f, RewardResult::Success, 2.5, true},
      {"loads too late", 3.0f, 1.0f, 0.0f, RewardResult::Faild, 2.5, false},
      {"does not fill", 1.0f, 0.0f, 0.0f, RewardResult::Faild, 2.5, false},
      {"fails to show", 1.0f, 1.0f, 1.0f, RewardResult::Faild, 1.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new adapter: after a first show, a request no longer waits for a load but
    // ends with Error when no ad is ready.
    agent.Reset();
    settings.SetLoadLatency(c.latency);
    settings.SetInterstitialFillRate(c.fill);
    settings.SetShowFailureRate(c.showFailure);
    adapter = std::make_shared<AdNetworkManager>(AdsWorld::kKey, "DefaultRewardedVideo",
                                                 "DefaultInterstitial", "");
    Init();
    answer.reset();
    LogCapture log;
    EXPECT_EQ(Run(adapter->ShowInterstitialAds("", Answer())), c.result);
    EXPECT_NEAR(took, c.seconds, 3 * kFrame);
    // Set by the attempt to show, so it is also true in the case where the show fails.
    EXPECT_EQ(adapter->isShowedInterstitialAds, c.shown);
    if (c.shown) {
      EXPECT_TRUE(log.Contains(LogLevel::Info, "AdNetwork: I got InterstitialAdReadyEvent"));
      EXPECT_TRUE(adapter->isInterstitialLoading);  // the next one is on its way
    }
    if (c.result == RewardResult::Success) {
      EXPECT_TRUE(log.Contains(LogLevel::Info, "AdNetwork: I got InterstitialAdClosedEvent"));
    }
    // The 3 s load is still outstanding when the adapter asks for another, and that second request
    // is refused with this line.
    if (c.latency > 2.0f) {
      EXPECT_TRUE(log.Contains(LogLevel::Info, kBusy));
    }
    if (c.fill == 0.0f) {
      EXPECT_TRUE(log.Contains(LogLevel::Info,
                               "AdNetwork: I got InterstitialAdLoadFailedEvent, code: 509, "
                               "description : no fill"));
    }
  }
}

// The refusal is the same through either preload method. The flag stays up from the request until
// the load ends, here after 1 s, and 1.1 s leaves room for the frames.
TEST_F(AdNetworkManagerTest, APreloadWhileOneIsOutstandingIsRefused) {
  Init();
  LogCapture log;
  adapter->PreloadInterstitial("DefaultInterstitial");
  EXPECT_TRUE(adapter->isInterstitialLoading);
  adapter->PreLoadInterstitialAds("DefaultInterstitial");
  EXPECT_EQ(log.Messages(LogLevel::Info), Lines{kBusy});
  w.Seconds(1.1);
  EXPECT_FALSE(adapter->isInterstitialLoading);
  EXPECT_EQ(adapter->loadState_interstitialAds, AdsLoadState::Loaded);
  EXPECT_TRUE(adapter->IsInterstitialAdsAvaliable(""));
  // With an ad ready nothing more is asked for.
  adapter->PreloadInterstitial("DefaultInterstitial");
  EXPECT_FALSE(adapter->isInterstitialLoading);
  EXPECT_EQ(Starting(log.Messages(LogLevel::Info), "AdNetwork: I got InterstitialAdReady").size(),
            1u);
}

// The waiting window belongs to the first interstitial alone. The first show here leaves the next
// load under way, and the second request does not wait for it: it ends right after its pause, with
// Error rather than Faild.
TEST_F(AdNetworkManagerTest, AnInterstitialNotReadyAfterAnEarlierLoadEndsWithErrorAtOnce) {
  Init();
  ASSERT_EQ(Run(adapter->ShowInterstitialAds("", Answer())), RewardResult::Success);
  answer.reset();
  // The next load takes 1 s; the second request looks after 0.5 s.
  EXPECT_EQ(Run(adapter->ShowInterstitialAds("", Answer())), RewardResult::Error);
  EXPECT_NEAR(took, 0.5, 2 * kFrame);
}

// Success needs the reward event, so an ad closed before it counts as Declined, while an ad that
// could not be shown is Faild. For the early close the agent is kept from closing by itself, and
// the test closes the ad half a second after it appears.
TEST_F(AdNetworkManagerTest, ARewardedShowEndsWithSuccessDeclinedOrFaild) {
  struct Case {
    const char* name;
    bool closedEarly;
    float showFailure;
    RewardResult result;
  };
  const Case cases[] = {
      {"watched to the end", false, 0.0f, RewardResult::Success},
      {"closed before the reward", true, 0.0f, RewardResult::Declined},
      {"failed to show", false, 1.0f, RewardResult::Faild},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    agent.Reset();
    settings.SetShowFailureRate(c.showFailure);
    agent.SetClosesItself(!c.closedEarly);
    adapter = std::make_shared<AdNetworkManager>(AdsWorld::kKey, "DefaultRewardedVideo",
                                                 "DefaultInterstitial", "");
    Init();
    Lines placements;
    agent.events().rewardedVideoAdRewarded.Add(
        [&](const engine::AdPlacement& p) { placements.push_back(p.placementName); });
    answer.reset();
    const engine::RoutineHandle show = host.StartRoutine(adapter->ShowRewardedAds("", Answer()));
    if (c.closedEarly) {
      ASSERT_TRUE(w.RunUntil([&] { return agent.showing() == AdAgent::Showing::Rewarded; }, 5));
      w.Seconds(0.5);
      agent.CloseAd();
    }
    ASSERT_TRUE(w.RunUntil([&] { return !show.running(); }, 10.0));
    EXPECT_EQ(answer, c.result);
    if (c.result == RewardResult::Success) {
      // The show was requested with an empty placement, so the adapter put its default rewarded
      // placement in its stead.
      EXPECT_EQ(placements, Lines{"DefaultRewardedVideo"});
    }
  }
}

// With no ad to be had, the adapter waits 0.2 s and then three windows of 1.5 s, 4.7 s in all, and
// logs a numbered line for each try. The waits run in real time, so the time scale of zero does
// not hold them up.
TEST_F(AdNetworkManagerTest,
       WithoutRewardedInventoryItTriesThreeWindowsThenFailsEvenAtTimeScaleZero) {
  w.world.clock().SetTimeScale(0.0f);
  settings.rewardedAvailable = false;
  Init();
  LogCapture log;
  EXPECT_EQ(Run(adapter->ShowRewardedAds("Continue", Answer())), RewardResult::Faild);
  EXPECT_EQ(Starting(log.Messages(LogLevel::Info), "Try load times : "),
            (Lines{"Try load times : 1", "Try load times : 2", "Try load times : 3"}));
  EXPECT_NEAR(took, 0.2 + 3 * 1.5, 4 * kFrame);
}

TEST_F(AdNetworkManagerTest, AShowThatNeverClosesEndsFaildAtTheBound) {
  settings.SetResultTimeout(3.0f);
  agent.SetClosesItself(false);
  Init();
  // 0.5 s pause, 1 s load, then the bound.
  EXPECT_EQ(Run(adapter->ShowInterstitialAds("", Answer())), RewardResult::Faild);
  EXPECT_NEAR(took, 4.5, 3 * kFrame);
  // The bound ends the adapter's routine but does not close the agent's ad, so the test closes it
  // before asking for the next show.
  agent.CloseAd();
  answer.reset();
  // 0.2 s pause, the rewarded ad loaded at Init, then the bound.
  EXPECT_EQ(Run(adapter->ShowRewardedAds("", Answer())), RewardResult::Faild);
  EXPECT_NEAR(took, 3.2, 3 * kFrame);
}

// The routines run on the host and can outlive the adapter. Once it is gone they end without
// calling back, since there is nothing left to report on; inside AdFactory, a provider's show that
// ends without an answer counts as Faild, so the caller there still hears a result.
TEST_F(AdNetworkManagerTest, ItsRoutinesEndQuietlyOnceTheAdapterIsGone) {
  Init();
  const engine::RoutineHandle interstitial =
      host.StartRoutine(adapter->ShowInterstitialAds("", Answer()));
  const engine::RoutineHandle rewarded = host.StartRoutine(adapter->ShowRewardedAds("", Answer()));
  w.Frames();
  adapter.reset();
  w.Seconds(1.0);
  EXPECT_FALSE(interstitial.running());
  EXPECT_FALSE(rewarded.running());
  EXPECT_FALSE(answer.has_value());
  w.Seconds(3.0);  // the agent's later events find no listener
}

// The listener is added before Init and so runs ahead of the adapter's own handler. It destroys
// the adapter in the middle of the Invoke, and the handler that was next in line must neither run
// nor log.
TEST_F(AdNetworkManagerTest, AHandlerOfAnAdapterDestroyedByAnEarlierListenerDoesNotRun) {
  agent.events().interstitialAdClosed.Add([&] { adapter.reset(); });
  Init();
  LogCapture log;
  agent.events().interstitialAdClosed.Invoke();
  EXPECT_EQ(adapter, nullptr);
  EXPECT_TRUE(log.Messages(LogLevel::Info).empty());
}

TEST_F(AdNetworkManagerTest, TheHandlersLogTheirLinesAndSetTheirFlags) {
  Init();
  engine::AdAgentEvents& e = agent.events();
  const engine::AdError error{42, "broken"};
  // Three different values show which field a line uses: the reward lines print Gems and 7, not
  // the placement's own name.
  const engine::AdPlacement placement{"DefaultRewardedVideo", "Gems", 7};
  struct Case {
    std::function<void()> raise;
    std::string line;
  };
  const Case cases[] = {
      {[&] { e.interstitialAdReady.Invoke(); }, "I got InterstitialAdReadyEvent"},
      {[&] { e.interstitialAdLoadFailed.Invoke(error); },
       "I got InterstitialAdLoadFailedEvent, code: 42, description : broken"},
      {[&] { e.interstitialAdShowSucceeded.Invoke(); }, "I got InterstitialAdShowSucceededEvent"},
      {[&] { e.interstitialAdShowFailed.Invoke(error); },
       "I got InterstitialAdShowFailedEvent, code :  42, description : broken"},
      {[&] { e.interstitialAdClicked.Invoke(); }, "I got InterstitialAdClickedEvent"},
      {[&] { e.interstitialAdOpened.Invoke(); }, "I got InterstitialAdOpenedEvent"},
      {[&] { e.interstitialAdClosed.Invoke(); }, "I got InterstitialAdClosedEvent"},
      {[&] { e.rewardedVideoAvailabilityChanged.Invoke(true); },
       "I got RewardedVideoAvailabilityChangedEvent, value = True"},
      {[&] { e.rewardedVideoAdOpened.Invoke(); }, "I got RewardedVideoAdOpenedEvent"},
      {[&] { e.rewardedVideoAdRewarded.Invoke(placement); },
       "I got RewardedVideoAdRewardedEvent, amount = 7 name = Gems"},
      {[&] { e.rewardedVideoAdClosed.Invoke(); }, "I got RewardedVideoAdClosedEvent"},
      {[&] { e.rewardedVideoAdStarted.Invoke(); }, "I got RewardedVideoAdStartedEvent"},
      {[&] { e.rewardedVideoAdEnded.Invoke(); }, "I got RewardedVideoAdEndedEvent"},
      {[&] { e.rewardedVideoAdShowFailed.Invoke(error); },
       "I got RewardedVideoAdShowFailedEvent, code :  42, description : broken"},
      {[&] { e.rewardedVideoAdClicked.Invoke(placement); },
       "I got RewardedVideoAdClickedEvent, name = Gems"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    c.raise();
    EXPECT_EQ(log.Messages(LogLevel::Info), Lines{AdNetworkManager::kLogTag + c.line});
  }
  // The state is still Loaded although a failed load was raised after the ready event.
  EXPECT_EQ(adapter->loadState_interstitialAds, AdsLoadState::Loaded);
  EXPECT_TRUE(adapter->isInterstitialShowFaild);
  EXPECT_TRUE(adapter->isInterstitialAdClose);
  EXPECT_TRUE(adapter->isRewarded);
  EXPECT_TRUE(adapter->isRewardAdClose);
  EXPECT_TRUE(adapter->isRewardShowFaild);

  // Raised by hand because no load is under way here; a failed load has to clear the flag, or each
  // later preload would be refused.
  adapter->isInterstitialLoading = true;
  e.interstitialAdLoadFailed.Invoke(error);
  EXPECT_FALSE(adapter->isInterstitialLoading);
}

// Offline, the listener is told false inside the call and is not kept. Online, it is stored for
// the agent's availability event and replaces the one before it, so "first" is never heard.
TEST_F(AdNetworkManagerTest, TheAvailabilityListenerIsTheLatestAndOfflineAnswersFalseAtOnce) {
  Init();
  std::vector<std::string> heard;
  engine::Network::SetOffline(true);
  EXPECT_FALSE(adapter->IsRewardViedoAvaliable(
      "", [&](bool v) { heard.push_back(std::string("offline ") + (v ? "true" : "false")); }));
  EXPECT_EQ(heard, Lines{"offline false"});
  EXPECT_FALSE(adapter->OnAdLoaded);
  engine::Network::SetOffline(false);
  adapter->IsRewardViedoAvaliable("", [&](bool) { heard.push_back("first"); });
  adapter->IsRewardViedoAvaliable(
      "", [&](bool v) { heard.push_back(std::string("second ") + (v ? "true" : "false")); });
  w.Seconds(1.1);  // the agent's rewarded ad loads in 1 s
  EXPECT_EQ(heard, (Lines{"offline false", "second true"}));
  // It stays installed for every later change.
  agent.events().rewardedVideoAvailabilityChanged.Invoke(false);
  EXPECT_EQ(heard, (Lines{"offline false", "second true", "second false"}));
  // The false above was raised by hand while the agent still held its ad, so the answer follows
  // the agent and not the last event. An empty listener is accepted.
  EXPECT_TRUE(adapter->IsRewardViedoAvaliable("", {}));
}

// While paused, the 1 s load makes no progress even over 2 s; after the resume, 1.1 s is enough to
// finish it. The four banner calls together log a single line.
TEST_F(AdNetworkManagerTest, PauseIsForwardedAndBannersAreRefused) {
  Init();
  LogCapture log;
  adapter->OnApplicationPause(true);
  adapter->PreloadInterstitial("DefaultInterstitial");
  w.Seconds(2.0);
  EXPECT_TRUE(adapter->isInterstitialLoading);  // the agent's timers stand still
  adapter->OnApplicationPause(false);
  w.Seconds(1.1);
  EXPECT_FALSE(adapter->isInterstitialLoading);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "AdNetwork: OnApplicationPause = True"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "AdNetwork: OnApplicationPause = False"));

  log.Clear();
  EXPECT_FALSE(adapter->ShowBannerAd(""));
  EXPECT_EQ(adapter->GetBannerHeight(), 0);
  EXPECT_FALSE(adapter->HasBannerView());
  EXPECT_FALSE(adapter->RemoveBannerView());
  EXPECT_EQ(log.Count(LogLevel::Info), 1u);
}

// Here the factory runs the adapter's Init, so the fixture's own is not called. The request passes
// through both layers and still gives one answer, with the Before and After events raised once
// each.
TEST_F(AdNetworkManagerTest, InstalledInTheFactoryAnInterstitialRequestSucceeds) {
  AdFactory& factory = AdFactory::Instance();
  LogCapture log;
  factory.Init(adapter);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Init AdFactory with VandrelGames.AdNetworkManager"));
  factory.PreLoadInterstitialAds("DefaultInterstitial");
  int before = 0;
  int after = 0;
  factory.OnBeforeAdShow.Add([&] { ++before; });
  factory.OnAfterAdShow.Add([&] { ++after; });
  const engine::RoutineHandle show = factory.ShowInterstitialAds(Answer());
  ASSERT_TRUE(w.RunUntil([&] { return !show.running(); }, 10.0));
  EXPECT_EQ(answer, RewardResult::Success);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace ad
