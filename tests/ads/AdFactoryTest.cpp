/*
 * Drives AdFactory through frames of a test World and compares what its callers and listeners
 * hear. A Recorder turns the factory's events and the caller's answers into one ordered list of
 * lines, and Delivered builds the list that a finished show leaves, so order and count are checked
 * together. A ScriptedAdManager stands in for the provider and answers, hangs or raises as its
 * script says. The rule behind many of the tests is that a request gets exactly one result,
 * whatever the provider, the network or the factory's own object does.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdFactory.h"
#include "engine/core/Errors.h"
#include "engine/net/Network.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/ads/support/AdsWorld.h"
#include "tests/ads/support/ScriptedAdManager.h"
#include "tests/support/LogCapture.h"

namespace ad {
namespace {

using engine::LogLevel;
using AdType = AdFactory::AdType;
using RewardResult = AdFactory::RewardResult;
using Lines = std::vector<std::string>;
constexpr float kFrame = AdsWorld::kFrameTime;
constexpr const char* kNotReady =
    "Video is not ready please check your network or try again later.";

std::string Name(RewardResult result) {
  switch (result) {
    case RewardResult::Success:
      return "Success";
    case RewardResult::Declined:
      return "Declined";
    case RewardResult::Faild:
      return "Faild";
    case RewardResult::Error:
      return "Error";
  }
  return "?";
}

std::string Name(AdType type) {
  return type == AdType::Reward ? "Reward" : type == AdType::Interstitial ? "Interstitial" : "?";
}

// Real time, which keeps running at time scale zero, read from the current World; a World must
// exist whenever a callback gets here.
double Now() {
  return engine::World::Get().clock().realtimeSinceStartup();
}

// Records the factory's events and the callers' results, in order, with the real time of each
// result. Made before the World, so it hears what the World's teardown delivers.
class Recorder {
 public:
  void Listen(AdFactory& factory) {
    factory.OnBeforeAdShow.Add([this] { lines.push_back("Before"); });
    factory.OnAfterAdShow.Add([this] { lines.push_back("After"); });
    factory.OnAdResult.Add([this](AdType type, RewardResult result, const std::string& place) {
      lines.push_back("Result " + Name(type) + " " + Name(result) + " " + place);
    });
  }
  AdFactory::OnFinishCallback Finish() {
    return [this](RewardResult result) {
      lines.push_back("Finish " + Name(result));
      finishedAt.push_back(Now());
    };
  }
  engine::RoutineHandle Show(AdFactory& factory, AdType type, const std::string& place) {
    // Taken before the call because a show may be answered inside it, as happens on an inactive
    // factory.
    startedAt = Now();
    return type == AdType::Reward ? factory.ShowRewardedAds(Finish(), place)
                                  : factory.ShowInterstitialAds(Finish(), place);
  }
  // Seconds from the show to its result.
  double Took() const { return finishedAt.empty() ? -1.0 : finishedAt.front() - startedAt; }

  Lines lines;
  std::vector<double> finishedAt;
  double startedAt = 0.0;
};

// The caller is answered between the Before and After events, and the Result event closes the
// show. An empty place leaves a trailing space in the last line, here as in Listen, so the two
// still match.
Lines Delivered(RewardResult result, AdType type, const std::string& place) {
  return {"Before", "Finish " + Name(result), "After",
          "Result " + Name(type) + " " + Name(result) + " " + place};
}

// Without a provider or a network the factory gives up by itself, after 2.5 s for an interstitial
// and 2.0 s for a rewarded ad. A wait measured in game time would never end at time scale zero, so
// a pass also shows that real time is used.
TEST(AdFactoryTest, WithoutProviderOrNetworkAShowFailsAfterItsRealTimeWaitsEvenAtTimeScaleZero) {
  struct Case {
    const char* name;
    AdType type;
    bool provider;
    bool offline;
    double seconds;
  };
  const Case cases[] = {
      {"interstitial before Init", AdType::Interstitial, false, false, 2.5},
      {"rewarded before Init", AdType::Reward, false, false, 2.0},
      {"interstitial offline", AdType::Interstitial, true, true, 2.5},
      {"rewarded offline", AdType::Reward, true, true, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder seen;
    AdsWorld w;
    w.world.clock().SetTimeScale(0.0f);
    engine::Network::SetOffline(c.offline);
    AdFactory& factory = AdFactory::Instance();
    auto provider = std::make_shared<ScriptedAdManager>();
    if (c.provider) factory.Init(provider);
    seen.Listen(factory);
    LogCapture log;
    const engine::RoutineHandle show = seen.Show(factory, c.type, "Shop");
    EXPECT_EQ(seen.lines, Lines{"Before"});
    // Stops two frames short of the expected time to show that nothing is answered early; the rest
    // of the wait then has one second to finish.
    w.Seconds(c.seconds - 2 * kFrame);
    EXPECT_EQ(seen.lines, Lines{"Before"});
    ASSERT_TRUE(w.RunUntil([&] { return !show.running(); }, 1.0));
    EXPECT_EQ(seen.lines, Delivered(RewardResult::Faild, c.type, "Shop"));
    // A wait ends on a frame, so the answer may come up to three frames late; the 1e-4 allows for
    // rounding.
    EXPECT_GE(seen.Took(), c.seconds - 1e-4);
    EXPECT_LE(seen.Took(), c.seconds + 3 * kFrame);
    EXPECT_TRUE(log.Contains(LogLevel::Info, kNotReady));
    // Holds for the offline cases too, where the provider is installed: it is not asked to show
    // anything.
    EXPECT_TRUE(provider->shows.empty());
  }
}

// A refused Init leaves the factory as it was: null keeps it uninitialised, and a second provider
// neither replaces the first nor has its own Init run.
TEST(AdFactoryTest, InitInstallsOneProviderAndRefusesNoneOrASecond) {
  AdsWorld w;
  AdFactory& factory = AdFactory::Instance();
  LogCapture log;
  factory.Init(nullptr);
  EXPECT_FALSE(factory.CheckInit());
  EXPECT_EQ(log.Messages(LogLevel::Error), Lines{"AdFactory provider is null, Return"});

  auto first = std::make_shared<ScriptedAdManager>();
  auto second = std::make_shared<ScriptedAdManager>();
  factory.Init(first);
  ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
  EXPECT_EQ(log.Messages(LogLevel::Warning)[0].rfind("Init AdFactory with ", 0), 0u);
  EXPECT_NE(log.Messages(LogLevel::Warning)[0].find("ScriptedAdManager"), std::string::npos);
  factory.Init(second);
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (Lines{"AdFactory provider is null, Return", "AdFactory is Inited Return"}));
  EXPECT_EQ(factory.adManager, first);
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(second->inits, 0);
}

// Before Init, the availability questions return false without calling the listener and the
// preloads are dropped, all without an error, while each of the four banner calls logs one. With a
// provider installed, the rewarded question is answered inside the call.
TEST(AdFactoryTest, BeforeInitTheForwardersDoNothingAndBannersLogNotInit) {
  AdsWorld w;
  AdFactory& factory = AdFactory::Instance();
  LogCapture log;
  bool answered = false;
  EXPECT_FALSE(factory.IsRewardViedoAvaliabale("", [&](bool) { answered = true; }));
  EXPECT_FALSE(factory.IsInterstitialAdsAvaliable(""));
  factory.PreLoadInterstitialAds("DefaultInterstitial");
  factory.PreLoadRewardedAd({"DefaultRewardedVideo"});
  EXPECT_FALSE(answered);
  EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
  EXPECT_FALSE(factory.ShowBannerAd());
  EXPECT_EQ(factory.GetBannerHeight(), 0);
  EXPECT_FALSE(factory.HasBannerView());
  EXPECT_FALSE(factory.RemoveBannerView());
  EXPECT_EQ(log.Messages(LogLevel::Error), Lines(4, "AdFactory is not Init"));

  auto provider = std::make_shared<ScriptedAdManager>();
  factory.Init(provider);
  EXPECT_TRUE(factory.IsRewardViedoAvaliabale("", [&](bool) { answered = true; }));
  EXPECT_TRUE(answered);
  EXPECT_EQ(factory.GetBannerHeight(), 90);
  factory.PreLoadInterstitialAds("DefaultInterstitial");
  EXPECT_EQ(provider->preloads, Lines{"DefaultInterstitial"});
}

// Runs every script for both ad types. A script starts with the answers to give and ends with a
// flag for raising; -1 as its third value marks a show that never ends by itself.
TEST(AdFactoryTest, EveryRequestGetsExactlyOneResultWhateverTheProviderDoes) {
  using Script = ScriptedAdManager::Script;
  struct Case {
    const char* name;
    Script script;
    RewardResult expected;
    // Seconds from the show to its result, when it is fixed by the bound.
    std::optional<double> seconds;
  };
  // An answer is held back until the provider's show ends or the bound cuts it off, so the last
  // case hands over its early Success only at 31 s. Where the provider answers twice, Declined
  // stands and the later Success is dropped.
  const Case cases[] = {
      {"answers once", {{RewardResult::Success}, 3, 0, false}, RewardResult::Success, {}},
      {"answers twice: the first counts",
       {{RewardResult::Declined, RewardResult::Success}, 3, 0, false},
       RewardResult::Declined,
       {}},
      {"ends without answering", {{}, 3, 0, false}, RewardResult::Faild, {}},
      {"raises without answering", {{}, 3, 0, true}, RewardResult::Faild, {}},
      {"answers at once, in the call",
       {{RewardResult::Success}, 0, 0, false},
       RewardResult::Success,
       {}},
      {"never answers", {{}, 3, -1, false}, RewardResult::Faild, 31.0},
      {"answers but never ends",
       {{RewardResult::Success}, 3, -1, false},
       RewardResult::Success,
       31.0},
  };
  for (const Case& c : cases) {
    for (const AdType type : {AdType::Interstitial, AdType::Reward}) {
      SCOPED_TRACE(std::string(c.name) + " " + Name(type));
      Recorder seen;
      AdsWorld w;
      AdFactory& factory = AdFactory::Instance();
      auto provider = std::make_shared<ScriptedAdManager>();
      provider->script = c.script;
      factory.Init(provider);
      seen.Listen(factory);
      LogCapture log;
      const engine::RoutineHandle show = seen.Show(factory, type, "Place");
      ASSERT_TRUE(w.RunUntil([&] { return !show.running(); }, 40.0));
      // Two more seconds give a second or late result the chance to appear; it would add lines to
      // the exact list compared next.
      w.Seconds(2.0);
      EXPECT_EQ(seen.lines, Delivered(c.expected, type, "Place"));
      EXPECT_EQ(provider->shows, Lines{Name(type) + " Place"});
      if (c.seconds) {
        EXPECT_NEAR(seen.Took(), *c.seconds, 3 * kFrame);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
      }
      EXPECT_EQ(*provider->running, 0);
    }
  }
}

// The bound starts when the provider is called, one second after the request, so a timeout of 4 s
// puts the answer at 5 s. The recorder does not listen to the factory here, which is why the
// caller's line stands alone.
TEST(AdFactoryTest, TheBoundOnTheProviderComesFromTheAdSettings) {
  Recorder seen;
  AdsWorld w;
  w.AddAdSettings().SetResultTimeout(4.0f);
  AdFactory& factory = AdFactory::Instance();
  auto provider = std::make_shared<ScriptedAdManager>();
  provider->script = {{}, 0, -1, false};
  factory.Init(provider);
  LogCapture log;
  const engine::RoutineHandle show = seen.Show(factory, AdType::Interstitial, "");
  ASSERT_TRUE(w.RunUntil([&] { return !show.running(); }, 10.0));
  EXPECT_EQ(seen.lines, Lines{"Finish Faild"});
  EXPECT_NEAR(seen.Took(), 5.0, 3 * kFrame);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "The ad provider did not finish within 4 s of real time; the ad "
                           "counts as Faild"));
}

// However the request is cut short, the caller and the listeners still hear one complete Faild
// sequence, even when the factory itself is being destroyed.
TEST(AdFactoryTest, ARequestCutShortStillGetsOneFaild) {
  struct Case {
    const char* name;
    // Cuts the request short, one second into the provider's show.
    std::function<void(AdFactory&, const engine::RoutineHandle&)> cut;
    Lines lines;
  };
  const Case cases[] = {
      {"the caller stops it",
       [](AdFactory& f, const engine::RoutineHandle& show) { f.StopRoutine(show); },
       Delivered(RewardResult::Faild, AdType::Interstitial, "")},
      {"the factory is destroyed",
       [](AdFactory& f, const engine::RoutineHandle&) { engine::Destroy(f.sceneObject()); },
       Delivered(RewardResult::Faild, AdType::Interstitial, "")},
      {"the factory is destroyed at once",
       [](AdFactory& f, const engine::RoutineHandle&) { engine::DestroyNow(f.sceneObject()); },
       Delivered(RewardResult::Faild, AdType::Interstitial, "")},
      {"the factory is deactivated",
       [](AdFactory& f, const engine::RoutineHandle&) { f.sceneObject().SetActive(false); },
       Delivered(RewardResult::Faild, AdType::Interstitial, "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder seen;
    AdsWorld w;
    AdFactory& factory = AdFactory::Instance();
    auto provider = std::make_shared<ScriptedAdManager>();
    // The 200 keeps the scripted Success well behind the cut at two seconds, so the Faild can come
    // only from the cut.
    provider->script = {{RewardResult::Success}, 200, 0, false};
    factory.Init(provider);
    seen.Listen(factory);
    const engine::RoutineHandle show = seen.Show(factory, AdType::Interstitial, "");
    w.Seconds(2.0);
    c.cut(factory, show);
    w.Frames();
    EXPECT_EQ(*provider->running, 0) << "the provider's show outlives its request";
    w.Seconds(5.0);
    EXPECT_EQ(seen.lines, c.lines);
  }
}

// A callback may destroy the factory while the call that raised it is still running. The caller
// gets one answer in each case: Faild when the destruction comes before the show, Success when it
// comes from the answer itself.
TEST(AdFactoryTest, ListenersAndCallbacksMayDestroyTheFactory) {
  enum class Where { Before, Note, Finish };
  struct Case {
    const char* name;
    Where where;
    Lines lines;
  };
  // Destroyed at once, the factory has no listeners left for the later events.
  const Case cases[] = {
      {"before the show", Where::Before, {"Before", "Finish Faild"}},
      {"in the analytics note", Where::Note, {"Before", "Finish Faild"}},
      {"in the caller's callback", Where::Finish, {"Before", "Finish Success"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder seen;
    AdsWorld w;
    AdFactory& factory = AdFactory::Instance();
    factory.Init(std::make_shared<ScriptedAdManager>());
    seen.Listen(factory);
    // Runs once in a case; afterwards `factory` refers to a destroyed object, so the end of the
    // test goes through Instance().
    const auto destroy = [&factory] { engine::DestroyNow(factory.sceneObject()); };
    if (c.where == Where::Before) factory.OnBeforeAdShow.Add(destroy);
    if (c.where == Where::Note) factory.OnAdAnalysic.Add([&](const std::string&) { destroy(); });
    const AdFactory::OnFinishCallback finish = [&](RewardResult result) {
      seen.lines.push_back("Finish " + Name(result));
      if (c.where == Where::Finish) destroy();
    };
    // Called outside any frame, as start-up code or a tool would.
    const engine::RoutineHandle show = c.where == Where::Note
                                           ? factory.ShowRewardedAds(finish, "", "note")
                                           : factory.ShowInterstitialAds(finish);
    w.Seconds(3.0);
    EXPECT_FALSE(show.running());
    EXPECT_EQ(seen.lines, c.lines);
    EXPECT_NE(&AdFactory::Instance(), nullptr);
  }
}

// An inactive object cannot run a routine, so the whole sequence is delivered inside the call: the
// handle is empty and no frame has to pass.
TEST(AdFactoryTest, AFactoryThatCannotHostTheShowAnswersFaildAtOnce) {
  Recorder seen;
  AdsWorld w;
  AdFactory& factory = AdFactory::Instance();
  seen.Listen(factory);
  factory.sceneObject().SetActive(false);
  const engine::RoutineHandle show = seen.Show(factory, AdType::Reward, "Shop");
  EXPECT_TRUE(show.empty());
  EXPECT_EQ(seen.lines, Delivered(RewardResult::Faild, AdType::Reward, "Shop"));
}

// The note comes ahead of Before and needs neither a provider nor a network, both of which are
// absent here. Three seconds cover the 2.0 s that a rewarded show waits before it fails.
TEST(AdFactoryTest, ARewardedShowRaisesTheAnalyticsNoteFirstEvenOffline) {
  Recorder seen;
  AdsWorld w;
  engine::Network::SetOffline(true);
  AdFactory& factory = AdFactory::Instance();
  seen.Listen(factory);
  factory.OnAdAnalysic.Add([&](const std::string& data) { seen.lines.push_back("Note " + data); });
  factory.ShowRewardedAds(seen.Finish(), "Chest", "level 3");
  w.Seconds(3.0);
  EXPECT_EQ(seen.lines, (Lines{"Note level 3", "Before", "Finish Faild", "After",
                               "Result Reward Faild Chest"}));
}

// The pause set before Init is not replayed to the provider, so it hears just the two later
// changes, false and then true.
TEST(AdFactoryTest, PauseChangesReachTheProviderOnceInstalled) {
  AdsWorld w;
  AdFactory& factory = AdFactory::Instance();
  w.world.SetPaused(true);
  w.Frames();
  auto provider = std::make_shared<ScriptedAdManager>();
  factory.Init(provider);
  w.world.SetPaused(false);
  w.Frames();
  w.world.SetPaused(true);
  w.Frames();
  EXPECT_EQ(provider->pauses, (std::vector<bool>{false, true}));
}

// The factory outlives a scene load and stays the same object. Once it is destroyed, the next
// Instance() call makes a new one without a provider, so Init has to be called again.
TEST(AdFactoryTest, TheInstanceIsOneKeptObjectAndIsRemadeOnceDestroyed) {
  AdsWorld w;
  w.world.scenes().RegisterSource("Next", [](engine::Scene&) {});
  AdFactory& first = AdFactory::Instance();
  EXPECT_EQ(first.name(), "AdFactory");
  w.world.scenes().LoadScene("Next");
  w.Frames(2);
  EXPECT_EQ(&AdFactory::Instance(), &first);
  const engine::Ref<AdFactory> old(first);
  engine::Destroy(first.sceneObject());
  w.Frames();
  EXPECT_FALSE(old);
  EXPECT_EQ(AdFactory::Instance().name(), "AdFactory");
  EXPECT_FALSE(AdFactory::Instance().CheckInit());
}

// The availability check is a routine that a host has to run. At time scale zero its 1.5 s still
// pass, and it answers once with the stored setting.
TEST(AdFactoryTest, TheEditorAvailabilityAnswersItsSettingAfterItsRealTime) {
  AdsWorld w;
  w.world.clock().SetTimeScale(0.0f);
  AdFactory& factory = AdFactory::Instance();
  factory.IsRewardViedoAvaliableLoadedResult = false;
  factory.SetIsRewardViedoAvaliableLoadedTime(1.5f);
  std::vector<double> answers;
  const double start = w.now();
  w.Host().StartRoutine(factory.EditorIsRewardVideoAvaliabale([&](bool loaded) {
    EXPECT_FALSE(loaded);
    answers.push_back(w.now() - start);
  }));
  w.Seconds(3.0);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_NEAR(answers[0], 1.5, 2 * kFrame);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // A NaN, infinite or negative time is refused, and the throw leaves the earlier 1.5 s in place.
  for (const float bad : {nan, inf, -1.0f}) {
    EXPECT_THROW(factory.SetIsRewardViedoAvaliableLoadedTime(bad), engine::ArgumentOutOfRangeError);
  }
  EXPECT_EQ(factory.IsRewardViedoAvaliableLoadedTime(), 1.5f);
}

}  // namespace
}  // namespace ad
