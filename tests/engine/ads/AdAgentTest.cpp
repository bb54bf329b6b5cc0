/*
 * Drives the ad agent frame by frame and compares the events it sends with exact lists. The
 * fixture steps a World by a fixed quarter second, and a Recorder subscribed to the agent's events
 * turns each one into a line of text. Requests only queue their events, so a test has to step the
 * world before it can see them. The agent is one shared instance; tests that need a fresh start
 * call Reset, attach a new Recorder and initialise again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdAgent.h"
#include "engine/ads/AdSettings.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;
// A quarter second is exact in binary, so frame sums have no rounding: the 0.5 s latency is 2
// frames and the 1 s ad length is 4.
constexpr float kFrame = 0.25f;
constexpr const char* kKey = "0a1b2c3d";

// The leading space lets the text be appended straight to an event name, as in
// "InterstitialAdLoadFailed 509 no fill".
std::string Describe(const AdError& error) {
  return " " + std::to_string(error.code) + " " + error.description;
}

// Gives " Continue Coins x25" for the placement Continue with the fixture's reward.
std::string Describe(const AdPlacement& placement) {
  return " " + placement.placementName + " " + placement.rewardName + " x" +
         std::to_string(placement.rewardAmount);
}

// Records every event by name with its record, and checks it arrives on the main thread.
class Recorder {
 public:
  // The constructing thread is taken as the main thread, so a Recorder must be made on the thread
  // that steps the world. The listeners capture this and are not removed here; the Recorder has to
  // outlive any event still sent to them.
  explicit Recorder(AdAgentEvents& e) : mainThread_(std::this_thread::get_id()) {
    Plain(e.interstitialAdReady, "InterstitialAdReady");
    WithRecord(e.interstitialAdLoadFailed, "InterstitialAdLoadFailed");
    Plain(e.interstitialAdShowSucceeded, "InterstitialAdShowSucceeded");
    WithRecord(e.interstitialAdShowFailed, "InterstitialAdShowFailed");
    Plain(e.interstitialAdClicked, "InterstitialAdClicked");
    Plain(e.interstitialAdOpened, "InterstitialAdOpened");
    Plain(e.interstitialAdClosed, "InterstitialAdClosed");
    Plain(e.rewardedVideoAdOpened, "RewardedVideoAdOpened");
    Plain(e.rewardedVideoAdClosed, "RewardedVideoAdClosed");
    e.rewardedVideoAvailabilityChanged.Add([this](bool available) {
      Record(std::string("RewardedVideoAvailabilityChanged ") + (available ? "true" : "false"));
    });
    Plain(e.rewardedVideoAdStarted, "RewardedVideoAdStarted");
    Plain(e.rewardedVideoAdEnded, "RewardedVideoAdEnded");
    WithRecord(e.rewardedVideoAdRewarded, "RewardedVideoAdRewarded");
    WithRecord(e.rewardedVideoAdShowFailed, "RewardedVideoAdShowFailed");
    WithRecord(e.rewardedVideoAdClicked, "RewardedVideoAdClicked");
  }

  // What arrived since the last call.
  Lines Take() { return std::exchange(lines_, {}); }

 private:
  // The thread check sits here because every listener, with or without a record, ends in this
  // method.
  void Record(std::string line) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread_);
    lines_.push_back(std::move(line));
  }
  void Plain(AdEvent<>& event, std::string name) {
    event.Add([this, name] { Record(name); });
  }
  template <class R>
  void WithRecord(AdEvent<const R&>& event, std::string name) {
    event.Add([this, name](const R& record) { Record(name + Describe(record)); });
  }

  std::thread::id mainThread_;
  Lines lines_;
};

class AdAgentTest : public ::testing::Test {
 protected:
  AdAgentTest() : recorder(agent.events()) {
    settings->appKey = kKey;
    settings->SetLoadLatency(0.5f);
    settings->SetAdLength(1.0f);
    settings->rewardName = "Coins";
    settings->SetRewardAmount(25);
  }
  // The offline switch is static, so it would carry over into the next test if it were left on.
  ~AdAgentTest() override { Network::SetOffline(false); }

  // Settings are handed over before Init, so a test changes them first and then calls this.
  void Init() {
    agent.SetSettings(*settings);
    agent.Init(kKey);
  }
  // The events of `frames` frames, each frame's events on their own line group.
  std::vector<Lines> Frames(int frames) {
    std::vector<Lines> seen;
    for (int i = 0; i < frames; ++i) {
      world.Step(kFrame);
      // Taking the lines after each step keeps a quiet frame visible as an empty group: a 2-frame
      // load gives {{}, {"InterstitialAdReady"}}.
      seen.push_back(recorder.Take());
    }
    return seen;
  }

  // The recorder subscribes to agent.events() while it is constructed, so it has to stay declared
  // after agent.
  World world;
  AdAgent& agent = AdAgent::Instance();
  std::unique_ptr<AdSettings> settings = MakeObject<AdSettings>();
  Recorder recorder;
};

TEST_F(AdAgentTest, AFilledInterstitialIsReadyAfterTheLatencyThenOpensAndClosesAfterItsLength) {
  // A fill rate of 0 keeps the rewarded ad from becoming available and adding its own events to
  // the lists below.
  settings->SetRewardedFillRate(0.0f);
  Init();
  agent.LoadInterstitial();
  EXPECT_FALSE(agent.IsInterstitialReady());
  EXPECT_EQ(Frames(2), (std::vector<Lines>{{}, {"InterstitialAdReady"}}));
  EXPECT_TRUE(agent.IsInterstitialReady());

  agent.ShowInterstitial();
  EXPECT_TRUE(recorder.Take().empty());  // never inside the call
  // The state changes inside the call, although the events wait for the next frame.
  EXPECT_EQ(agent.showing(), AdAgent::Showing::Interstitial);
  agent.ClickAd();
  // The click made before any step arrives in the same frame as the opening, after it. The ad's
  // time runs from the show call, so the fourth frame, at 4 x 0.25 = 1 s, closes it.
  EXPECT_EQ(Frames(4),
            (std::vector<Lines>{
                {"InterstitialAdOpened", "InterstitialAdShowSucceeded", "InterstitialAdClicked"},
                {},
                {},
                {"InterstitialAdClosed"},
            }));
  EXPECT_EQ(agent.showing(), AdAgent::Showing::None);
  EXPECT_FALSE(agent.IsInterstitialReady());  // a shown ad is used up
}

// One way to fail, with the events expected after the load and after the show. The rates are 0 or
// 1, so chance plays no part in the outcome.
struct FailureCase {
  const char* name;
  float interstitialFill;
  float showFailure;
  bool offline;
  Lines load;
  Lines show;
};

TEST_F(AdAgentTest, NoFillLoadFailureAndShowFailureEachSendTheirError) {
  const FailureCase cases[] = {
      {"no fill",
       0.0f,
       0.0f,
       false,
       {"InterstitialAdLoadFailed 509 no fill"},
       {"InterstitialAdShowFailed 510 no interstitial is ready"}},
      {"offline",
       1.0f,
       0.0f,
       true,
       {"InterstitialAdLoadFailed 520 no internet connection"},
       {"InterstitialAdShowFailed 510 no interstitial is ready"}},
      {"show failure",
       1.0f,
       1.0f,
       false,
       {"InterstitialAdReady"},
       {"InterstitialAdShowFailed 521 the ad failed to show"}},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a reset, an ad made ready by one case could still be there for the next one.
    agent.Reset();
    Recorder caseRecorder(agent.events());
    settings->SetInterstitialFillRate(c.interstitialFill);
    settings->SetShowFailureRate(c.showFailure);
    settings->rewardedAvailable = false;
    Network::SetOffline(c.offline);
    Init();
    agent.LoadInterstitial();
    // Two frames are exactly the 0.5 s load latency.
    for (int i = 0; i < 2; ++i) world.Step(kFrame);
    EXPECT_EQ(caseRecorder.Take(), c.load);
    agent.ShowInterstitial();
    world.Step(kFrame);
    EXPECT_EQ(caseRecorder.Take(), c.show);
    // In the last case an ad was ready, yet a failed show must not leave the agent in the showing
    // state.
    EXPECT_EQ(agent.showing(), AdAgent::Showing::None);
  }
}

TEST_F(AdAgentTest, ARewardedAdRewardsAtItsEndAndLoadsTheNextOne) {
  Init();
  // No load is requested: the agent starts loading a rewarded ad by itself after Init.
  EXPECT_EQ(Frames(2), (std::vector<Lines>{{}, {"RewardedVideoAvailabilityChanged true"}}));
  ASSERT_TRUE(agent.IsRewardedVideoAvailable());
  agent.ShowRewardedVideo("DefaultRewardedVideo");
  // Availability drops as the ad opens, since that ad is now used. In the fourth frame the reward
  // comes between the end and the close.
  EXPECT_EQ(Frames(4),
            (std::vector<Lines>{
                {"RewardedVideoAdOpened", "RewardedVideoAvailabilityChanged false",
                 "RewardedVideoAdStarted"},
                {},
                {},
                {"RewardedVideoAdEnded", "RewardedVideoAdRewarded DefaultRewardedVideo Coins x25",
                 "RewardedVideoAdClosed"},
            }));
  // The next load starts when the ad closes and takes the full latency again.
  EXPECT_EQ(Frames(2), (std::vector<Lines>{{}, {"RewardedVideoAvailabilityChanged true"}}));
}

TEST_F(AdAgentTest, ClosingARewardedAdEarlyForfeitsTheReward) {
  Init();
  Frames(2);
  agent.ShowRewardedVideo("Continue");
  world.Step(kFrame);
  // Drops the opening events, so the list below starts with the click.
  recorder.Take();
  agent.ClickAd();
  agent.CloseAd();
  // Neither the ended nor the rewarded event appears. The next load counts from the CloseAd call,
  // so its 0.5 s are over in the second frame.
  EXPECT_EQ(Frames(2), (std::vector<Lines>{
                           {"RewardedVideoAdClicked Continue Coins x25", "RewardedVideoAdClosed"},
                           {"RewardedVideoAvailabilityChanged true"},
                       }));
}

TEST_F(AdAgentTest, ABadKeyIsAnErrorEventForEveryRequestAndIsNeverLogged) {
  // The keys cover an empty one, capitals, 7 and 9 characters, a letter past f, a space, a
  // well-formed but unregistered key, and a byte outside ASCII. The last literal is split because
  // a hex escape takes in every hex digit that follows, and would swallow the a1b2c3d after it.
  const std::string keys[] = {"",
                              "0A1B2C3D",
                              "0a1b2c3",
                              "0a1b2c3d4",
                              "0a1b2c3g",
                              "0a1b 2c3",
                              "ffffffff",
                              "\xff"
                              "a1b2c3d"};
  for (const std::string& key : keys) {
    SCOPED_TRACE("key \"" + key + "\"");
    agent.Reset();
    Recorder caseRecorder(agent.events());
    LogCapture log;
    agent.SetSettings(*settings);
    agent.Init(key);
    agent.LoadInterstitial();
    agent.ShowRewardedVideo("");
    Frames(3);
    const bool wellFormed = key == "ffffffff";
    // The format is judged before registration: only the key with the right shape gets as far as
    // 502, the others stop at 501.
    const std::string error =
        wellFormed ? " 502 the application key is not registered"
                   : " 501 the application key is not 8 lowercase hexadecimal characters";
    EXPECT_EQ(caseRecorder.Take(),
              (Lines{"InterstitialAdLoadFailed" + error, "RewardedVideoAdShowFailed" + error}));
    EXPECT_FALSE(agent.initialised());
    // Init and two requests were made with the bad key, but only one error is logged; the requests
    // report through their events.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    for (const auto& entry : log.Entries()) {
      // find returns 0 for an empty text in any message, so the check would fail for the empty key
      // whatever was logged.
      if (!key.empty()) {
        EXPECT_EQ(entry.message.find(key), std::string::npos) << entry.message;
      }
    }
  }
}

TEST_F(AdAgentTest, RequestsBeforeInitFailAndIntegrationValidationNamesWhatIsMissing) {
  LogCapture log;
  EXPECT_FALSE(agent.ValidateIntegration());  // no settings anywhere
  agent.LoadInterstitial();
  world.Step(kFrame);
  EXPECT_EQ(recorder.Take(), (Lines{"InterstitialAdLoadFailed 508 the agent is not initialised"}));
  settings->appKey = "not a key";
  agent.SetSettings(*settings);
  EXPECT_FALSE(agent.ValidateIntegration());
  settings->appKey = kKey;
  agent.SetSettings(*settings);
  EXPECT_TRUE(agent.ValidateIntegration());
  // Exactly two errors: the third validation passes, and the load before Init is reported as an
  // event without an error in the log.
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (Lines{"Ads: integration: no settings (asset \"Settings/Ads\")",
                   "Ads: integration: the settings' application key is not 8 lowercase "
                   "hexadecimal characters"}));
}

TEST_F(AdAgentTest, TimersStandStillWhileTheApplicationIsPaused) {
  settings->rewardedAvailable = false;
  Init();
  agent.LoadInterstitial();
  agent.OnApplicationPause(true);
  // Four paused frames last 1 s, twice the latency. The load still needs its full two frames
  // afterwards, so none of the paused time was counted.
  EXPECT_EQ(Frames(4), (std::vector<Lines>(4)));
  agent.OnApplicationPause(false);
  EXPECT_EQ(Frames(2), (std::vector<Lines>{{}, {"InterstitialAdReady"}}));
}

TEST_F(AdAgentTest, OfflineNoRewardedAdLoadsOrIsAvailable) {
  Network::SetOffline(true);
  Init();
  EXPECT_EQ(Frames(4), (std::vector<Lines>(4)));
  EXPECT_FALSE(agent.IsRewardedVideoAvailable());
  Network::SetOffline(false);
  // The wait before the connection returned does not count: the load takes its whole 0.5 s from
  // here.
  EXPECT_EQ(Frames(2), (std::vector<Lines>{{}, {"RewardedVideoAvailabilityChanged true"}}));
  EXPECT_TRUE(agent.IsRewardedVideoAvailable());
  Network::SetOffline(true);  // a loaded ad cannot be shown without a connection
  EXPECT_FALSE(agent.IsRewardedVideoAvailable());
}

TEST_F(AdAgentTest, EventsStillQueuedAtAResetNeverReachTheNextListeners) {
  settings->rewardedAvailable = false;
  Init();
  agent.LoadInterstitial();
  Frames(2);
  ASSERT_TRUE(agent.IsInterstitialReady());
  agent.LoadInterstitial();  // already ready: the event waits in the main-thread queue
  agent.Reset();
  Recorder afterReset(agent.events());
  Init();
  // One step is enough to run the queue but too short for a new load, and rewarded ads are off, so
  // any line seen here would come from before the reset.
  world.Step(kFrame);
  EXPECT_EQ(afterReset.Take(), Lines{});
}

TEST_F(AdAgentTest, AfterAResetOnlyTheNewEventsArriveInTheOrderTheyCame) {
  settings->rewardedAvailable = false;
  Init();
  agent.LoadInterstitial();
  Frames(2);
  ASSERT_TRUE(agent.IsInterstitialReady());
  agent.LoadInterstitial();  // queued before the reset
  agent.Reset();
  Recorder afterReset(agent.events());
  Init();
  agent.ShowInterstitial();  // nothing ready: a failure, queued after the reset
  agent.LoadInterstitial();
  world.Step(kFrame);
  const Lines seen = afterReset.Take();
  // A ready event left from before the reset would make this two lines. The load requested after
  // it is only 0.25 s old and still silent.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].rfind("InterstitialAdShowFailed", 0), 0u) << seen[0];
  // The new load is ready in the first of these steps, at 0.5 s; the second shows that no further
  // event follows.
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_EQ(afterReset.Take(), Lines{"InterstitialAdReady"});
}

TEST_F(AdAgentTest, AListenerMayRemoveListenersAndCallTheAgent) {
  settings->rewardedAvailable = false;
  Init();
  int later = 0;
  int laterId = 0;
  int selfId = 0;
  // The ids are captured by reference because each is known only once Add has returned, after the
  // lambda was made.
  selfId = agent.events().interstitialAdReady.Add([&] {
    agent.events().interstitialAdReady.Remove(selfId);
    agent.events().interstitialAdReady.Remove(laterId);
    // A show called from inside a listener queues its events like any other, so they arrive one
    // frame after the ready event.
    agent.ShowInterstitial();
  });
  laterId = agent.events().interstitialAdReady.Add([&] { ++later; });
  agent.LoadInterstitial();
  EXPECT_EQ(
      Frames(3),
      (std::vector<Lines>{
          {}, {"InterstitialAdReady"}, {"InterstitialAdOpened", "InterstitialAdShowSucceeded"}}));
  // The removed listener still saw the call that was running when it went.
  EXPECT_EQ(later, 1);
  agent.CloseAd();
  agent.LoadInterstitial();
  Frames(3);
  // The second load sends the ready event again, and this time the removed listener is not called.
  EXPECT_EQ(later, 1);
}

TEST(AdSettingsTest, SettersRefuseNumbersOutOfRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  auto settings = MakeObject<AdSettings>();
  // NaN needs its own case: every ordered comparison with it is false, so a check for below 0 or
  // above 1 would let it through.
  for (const float bad : {nan, inf, -inf, -0.01f, 1.01f}) {
    EXPECT_THROW(settings->SetInterstitialFillRate(bad), ArgumentOutOfRangeError) << bad;
    EXPECT_THROW(settings->SetRewardedFillRate(bad), ArgumentOutOfRangeError) << bad;
    EXPECT_THROW(settings->SetShowFailureRate(bad), ArgumentOutOfRangeError) << bad;
  }
  for (const float bad : {nan, inf, -1.0f}) {
    EXPECT_THROW(settings->SetLoadLatency(bad), ArgumentOutOfRangeError) << bad;
    EXPECT_THROW(settings->SetAdLength(bad), ArgumentOutOfRangeError) << bad;
    EXPECT_THROW(settings->SetResultTimeout(bad), ArgumentOutOfRangeError) << bad;
  }
  // Zero is refused for the ad length and the timeout but accepted for the latency below.
  EXPECT_THROW(settings->SetAdLength(0.0f), ArgumentOutOfRangeError);
  EXPECT_THROW(settings->SetResultTimeout(0.0f), ArgumentOutOfRangeError);
  // The refused calls left the timeout at its default.
  EXPECT_EQ(settings->resultTimeout(), 30.0f);
  EXPECT_THROW(settings->SetRewardAmount(-1), ArgumentOutOfRangeError);
  settings->SetLoadLatency(0.0f);
  settings->SetInterstitialFillRate(1.0f);
  EXPECT_EQ(settings->loadLatency(), 0.0f);
  EXPECT_EQ(settings->interstitialFillRate(), 1.0f);
}

}  // namespace
}  // namespace engine
