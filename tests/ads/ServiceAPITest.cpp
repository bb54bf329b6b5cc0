/*
 * Runs the ad service in a headless world and checks how ad requests drive the "Loading" overlay.
 * Starting an application controller installs the ad adapter on the AdFactory; a request to that
 * factory then brings the overlay up, and its result lets the overlay go. The fixture counts shows
 * and leaves from view events, while each test receives its result through a callback. Order
 * matters: the scene loads first, changes to the ad settings come before Start, and a test settles
 * a request before it judges the leaves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdFactory.h"
#include "ads/AdNetworkManager.h"
#include "ads/RegisterTypes.h"
#include "ads/ServiceAPI.h"
#include "engine/ads/AdAgent.h"
#include "engine/ads/AdSettings.h"
#include "engine/app/Application.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/ApplicationController.h"
#include "framework/ResolveTargetAttribute.h"
#include "support/LogCapture.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewPage.h"

namespace ad {
namespace {

using engine::LogLevel;
using RewardResult = AdFactory::RewardResult;
constexpr float kFrame = 1.0f / 60.0f;
// The key of the fixture's "Settings/Ads": neither the shipped one nor the other suites'.
constexpr const char* kFixtureKey = "9f3e7a21";
// Compared as a whole message, so it must match the logged warning character for character.
constexpr const char* kNoViewController =
    "There is no view controller, so the overlay \"Loading\" does not cover the ads";

enum class Kind { Interstitial, Rewarded };

// The service fixture's scene (a view controller whose one overlay page is "Loading", and the
// fixture's ad settings) stepped at 60 Hz, with an application controller made on Start. Counts
// the shows and leaves of "Loading" through the controller's events.
class ServiceAPITest : public ::testing::Test {
 protected:
  // The loader resolves content against the global registry, so the ad types must be in it before
  // the directory loads. Each test repeats the registration, which is allowed because a second
  // call changes nothing.
  ServiceAPITest() {
    RegisterTypes(engine::TypeRegistry::Global());
    engine::ContentLoader loader(world, engine::TypeRegistry::Global());
    const engine::ContentReport report =
        loader.LoadDirectory(std::filesystem::path(SWAPSPRINT_FIXTURES) / "ads/fixtures/service");
    EXPECT_TRUE(report.ok()) << report.ToString();
    world.scenes().LoadScene("Tests/Service/Scene");
    driver.Run(1);  // the view controller builds its tables on its first frame
    vs::ViewController& view = *vs::ViewController::Instance.get();
    view.OnOverlayPageShow.Add([this](vs::ViewControllerBase&, const vs::ViewPageEventArgs& args) {
      if (args.currentViewPage->name == "Loading") ++shows;
    });
    view.OnOverlayPageLeave.Add([this](vs::ViewControllerBase&, const vs::ViewPageEventArgs& args) {
      if (args.currentViewPage->name == "Loading") ++leaves;
    });
    // Start-up is expected to set 60. Beginning at a different rate keeps that check from passing
    // on a value that was already there.
    engine::Application::SetTargetFrameRate(30);
  }
  // Reachability and frame rate are static state that outlives the world, so both are put back
  // here, even when a failed assertion ends a test early.
  ~ServiceAPITest() override {
    engine::Network::SetReachability(std::nullopt);
    engine::Application::SetTargetFrameRate(frameRate_);
  }

  // Initialisation happens inside this call without a frame being run: callers check IsInit() on
  // the returned controller straight away.
  fw::ApplicationController& Start() {
    engine::SceneObject& object = engine::SceneObject::Create("Application");
    object.SetActive(false);
    auto& controller = object.AddComponent<fw::ApplicationController>();
    object.SetActive(true);
    return controller;
  }
  // The loaded asset is dereferenced unchecked, so this must not be called once a test has removed
  // the settings. The reference is to the world's own asset, so edits made before Start are what
  // start-up reads.
  engine::AdSettings& Settings() {
    return *world.assets().Load<engine::AdSettings>(engine::AdSettings::kResourceName);
  }
  // The overlay is up (showing or shown, not leaving).
  static bool Covered() {
    vs::ViewController* view = vs::ViewController::Instance.get();
    return view != nullptr && view->IsOverPageLive(std::string_view("Loading"));
  }
  // Unlike Covered, this accepts an overlay of any name. Without a view controller it is false, so
  // a wait for the overlays to go does not hang on a missing controller.
  static bool Live() {
    vs::ViewController* view = vs::ViewController::Instance.get();
    return view != nullptr && view->HasOverlayPageLive();
  }
  // The callback writes through references, so both variables must outlive the request. Coverage
  // is sampled inside the callback because by the next frame the overlay may already be leaving.
  engine::RoutineHandle Request(Kind kind, std::optional<RewardResult>& result,
                                bool& coveredAtResult) {
    auto onFinish = [&](RewardResult r) {
      result = r;
      coveredAtResult = Covered();
    };
    AdFactory& factory = AdFactory::Instance();
    return kind == Kind::Interstitial ? factory.ShowInterstitialAds(onFinish)
                                      : factory.ShowRewardedAds(onFinish);
  }
  // Rounds to the nearest frame, because kFrame is a float and the quotient may fall just beside a
  // whole number: 1.5 s gives 90 frames, where truncation could give 89.
  void Seconds(double seconds) { driver.Run(static_cast<int>(std::lround(seconds / kFrame))); }
  bool RunUntil(const std::function<bool()>& done, double seconds = 20.0) {
    return driver.RunUntil(done, static_cast<int>(std::lround(seconds / kFrame)));
  }
  // Runs until the request has its result and every overlay has gone.
  void Settle(const std::optional<RewardResult>& result) {
    // A failed ASSERT returns from Settle only, not from the calling test, so the caller's later
    // checks still run.
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); })) << "no result";
    ASSERT_TRUE(RunUntil([] { return !Live(); }, 5.0)) << "the overlay stays";
  }
  void ExpectKeyNeverLogged(const LogCapture& log) {
    for (const engine::LogEntry& entry : log.Entries()) {
      EXPECT_EQ(entry.message.find(kFixtureKey), std::string::npos) << entry.message;
    }
  }

  engine::World world;
  // Declared after `world`, which it refers to, so it is built later and destroyed earlier.
  engine::HeadlessDriver driver{world, kFrame};
  int shows = 0;
  int leaves = 0;

 private:
  // Member initialisers run before the constructor body, so this holds the rate from before the
  // fixture sets 30.
  int frameRate_ = engine::Application::targetFrameRate();
};

TEST_F(ServiceAPITest, StartUpSetsTheFrameRateAndInstallsTheAdapterWithTheSettingsKey) {
  LogCapture log;
  fw::ApplicationController& controller = Start();
  ASSERT_TRUE(controller.IsInit());

  int services = 0;
  // Counts by dynamic type, so a second ServiceAPI among the life cycles would give 2 and fail.
  for (const auto& entry : controller.allApplicationLifeCycles().entries()) {
    if (dynamic_cast<ServiceAPI*>(entry.lifeCycle) != nullptr) ++services;
  }
  EXPECT_EQ(services, 1);
  const engine::TypeInfo* type = engine::TypeRegistry::Global().Find("VandrelGames.ServiceAPI");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->FindMark<fw::ResolveTargetAttribute>(true)->order, 0);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  AdFactory& factory = AdFactory::Instance();
  auto* adapter = dynamic_cast<AdNetworkManager*>(factory.adManager.get());
  ASSERT_NE(adapter, nullptr);
  // The agent accepts only the key its settings register: the fixture's, not a built-in one.
  EXPECT_TRUE(engine::AdAgent::Instance().initialised());
  EXPECT_EQ(AdNetworkManager::defaultRewaredPlacement(), ServiceAPI::RewardedVideo);
  EXPECT_EQ(AdNetworkManager::defaultIterstitialPlacement(), ServiceAPI::Interstitial);
  // The first interstitial loads at start-up, and nothing covers the screen until an ad.
  EXPECT_TRUE(adapter->isInterstitialLoading);
  Seconds(1.0);
  EXPECT_EQ(adapter->loadState_interstitialAds, AdFactory::AdsLoadState::Loaded);
  EXPECT_TRUE(factory.IsInterstitialAdsAvaliable(ServiceAPI::Interstitial));
  EXPECT_EQ(shows, 0);
  EXPECT_FALSE(Live());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  ExpectKeyNeverLogged(log);
}

// One row of the request suite: what to ask for, whether the network is up, and the result that
// must come back.
struct RequestCase {
  const char* name;
  Kind kind;
  bool online;
  RewardResult expected;
};

class ServiceAPIRequestTest : public ServiceAPITest,
                              public ::testing::WithParamInterface<RequestCase> {};

TEST_P(ServiceAPIRequestTest, OneRequestShowsLoadingOnceAndLeavesItOnce) {
  const RequestCase& c = GetParam();
  Start();
  Seconds(1.0);
  // The network goes down after the second in which the start-up test sees the first interstitial
  // loaded, so the offline interstitial must fail even so.
  if (!c.online) engine::Network::SetReachability(engine::Reachability::NotReachable);
  std::optional<RewardResult> result;
  bool coveredAtResult = false;
  Request(c.kind, result, coveredAtResult);
  // No frame has run since the request, so the overlay must come up within the call itself.
  EXPECT_EQ(shows, 1);
  EXPECT_TRUE(Covered());
  Settle(result);
  EXPECT_EQ(result, c.expected);
  EXPECT_TRUE(coveredAtResult) << "the overlay went before the result";
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(leaves, 1);
  // Another 60 frames give a wrongly repeated leave time to appear before the count is read again.
  Seconds(1.0);
  EXPECT_EQ(leaves, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ServiceAPIRequestTest,
    ::testing::Values(RequestCase{"Interstitial", Kind::Interstitial, true, RewardResult::Success},
                      RequestCase{"InterstitialOffline", Kind::Interstitial, false,
                                  RewardResult::Faild},
                      RequestCase{"Rewarded", Kind::Rewarded, true, RewardResult::Success},
                      RequestCase{"RewardedOffline", Kind::Rewarded, false, RewardResult::Faild}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceAPITest, OverlappingRequestsKeepTheOverlayUntilTheLastResult) {
  Start();
  engine::Network::SetReachability(engine::Reachability::NotReachable);
  std::optional<RewardResult> first;
  std::optional<RewardResult> second;
  bool ignored = false;
  Request(Kind::Interstitial, first, ignored);
  // Staggers the requests by 30 frames, so that the second is still waiting when the first gets
  // its result.
  Seconds(0.5);
  Request(Kind::Interstitial, second, ignored);
  ASSERT_TRUE(RunUntil([&] { return first.has_value(); }));
  // 12 frames are enough to see an overlay that left with the first result, yet fewer than the 30
  // that separate the requests.
  Seconds(0.2);
  EXPECT_FALSE(second.has_value());
  EXPECT_TRUE(Covered());
  Settle(second);
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(leaves, 1);
}

// A factory that cannot host its runner answers inside the call: the leave waits for the show.
TEST_F(ServiceAPITest, AResultBeforeTheShowHasFinishedStillLeavesTheOverlay) {
  Start();
  AdFactory::Instance().sceneObject().SetActive(false);
  std::optional<RewardResult> result;
  bool coveredAtResult = false;
  Request(Kind::Interstitial, result, coveredAtResult);
  // No frame has run yet, so the result came from inside the call. Settle is then left with
  // waiting for the overlay to go.
  ASSERT_EQ(result, RewardResult::Faild);
  EXPECT_EQ(shows, 1);
  Settle(result);
  EXPECT_EQ(leaves, 1);
}

TEST_F(ServiceAPITest, ASecondControllerNeitherSubscribesNorInstallsAgain) {
  Start();
  AdFactory& factory = AdFactory::Instance();
  const IAdManager* adapter = factory.adManager.get();
  LogCapture log;
  Start();
  EXPECT_EQ(factory.adManager.get(), adapter);
  EXPECT_EQ(factory.OnBeforeAdShow.count(), 1u);
  EXPECT_EQ(factory.OnAfterAdShow.count(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  // A full request after the second start shows that the first controller's subscription and
  // adapter still work.
  std::optional<RewardResult> result;
  bool coveredAtResult = false;
  Request(Kind::Interstitial, result, coveredAtResult);
  Settle(result);
  EXPECT_EQ(result, RewardResult::Success);
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(leaves, 1);
}

struct KeyCase {
  const char* name;
  std::optional<std::string> key;  // none: no settings at all
  const char* error;
};

class ServiceAPIKeyTest : public ServiceAPITest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ServiceAPIKeyTest, AnUnusableKeyGivesAnErrorAndNoAdapterButTheOverlayStillCovers) {
  const KeyCase& c = GetParam();
  // The key is read at start-up, so it must change before Start. No key removes the whole asset,
  // while an empty key leaves the asset in place; the two give different errors.
  if (c.key) {
    Settings().appKey = *c.key;
  } else {
    ASSERT_TRUE(world.assets().Remove(Settings()));
  }
  LogCapture log;
  ASSERT_TRUE(Start().IsInit());
  EXPECT_FALSE(AdFactory::Instance().CheckInit());
  EXPECT_FALSE(engine::AdAgent::Instance().initialised());
  EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.name;
  // Exactly one error: a second message about the same key would fail here.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);

  std::optional<RewardResult> result;
  bool coveredAtResult = false;
  Request(Kind::Interstitial, result, coveredAtResult);
  Settle(result);
  EXPECT_EQ(result, RewardResult::Faild);
  EXPECT_TRUE(coveredAtResult);
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(leaves, 1);
  for (const engine::LogEntry& entry : log.Entries()) {
    // An empty string is found at position 0 of any message, so the search makes sense only for a
    // key with text.
    if (c.key && !c.key->empty()) {
      EXPECT_EQ(entry.message.find(*c.key), std::string::npos) << entry.message;
    }
  }
}

constexpr const char* kMalformed =
    "The ad application key (\"appKey\" of \"Settings/Ads\") is not 8 lowercase hexadecimal "
    "characters, so no ads are served";

// The malformed keys break different rules: no characters, the fixture's key in capitals, that key
// with a ninth character, and eight characters ending in "g".
INSTANTIATE_TEST_SUITE_P(
    Keys, ServiceAPIKeyTest,
    ::testing::Values(
        KeyCase{"NoSettings", std::nullopt,
                "No ad application key: there are no ad settings (asset \"Settings/Ads\"), so no "
                "ads are served"},
        KeyCase{"Empty", "", kMalformed}, KeyCase{"Uppercase", "9F3E7A21", kMalformed},
        KeyCase{"TooLong", "9f3e7a21a", kMalformed}, KeyCase{"NotHex", "9f3e7a2g", kMalformed}),
    [](const auto& info) { return std::string(info.param.name); });

struct GoneCase {
  const char* name;
  double destroyAfter;  // seconds after the request; negative: before it
};

class ServiceAPIGoneTest : public ServiceAPITest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(ServiceAPIGoneTest, WithoutAViewControllerTheAdRunsAndOneWarningSaysSo) {
  const GoneCase& c = GetParam();
  Start();
  Seconds(1.0);
  const auto destroyView = [&] {
    engine::Destroy(vs::ViewController::Instance->sceneObject());
    driver.Run(1);
  };
  // The two branches exclude each other, so the view controller is destroyed once per case. Here
  // it goes before the log capture begins, and in the other case while the capture is running.
  if (c.destroyAfter < 0) destroyView();
  LogCapture log;
  std::optional<RewardResult> result;
  bool coveredAtResult = false;
  Request(Kind::Interstitial, result, coveredAtResult);
  if (c.destroyAfter >= 0) {
    Seconds(c.destroyAfter);
    destroyView();
  }
  ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
  Seconds(1.0);
  EXPECT_EQ(result, RewardResult::Success);
  const std::vector<std::string> warnings = log.Messages(LogLevel::Warning);
  // With the controller gone before the request, neither covering nor uncovering can find it, yet
  // the whole request may warn just once.
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), kNoViewController), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Gone, ServiceAPIGoneTest,
                         ::testing::Values(GoneCase{"BeforeTheRequest", -1.0},
                                           GoneCase{"DuringTheAd", 1.5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ad
