/*
 * Loads the shipped ad settings with the sample scene, then steps a headless world until the
 * sample reports that it has finished. The wait condition also watches the shared AdAgent, and the
 * event names the sample recorded are checked afterwards.
 */
#include <gtest/gtest.h>

#include "engine/ads/AdAgent.h"
#include "engine/ads/ShowAdSample.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/World.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

const std::filesystem::path kContent =
    std::filesystem::path(SWAPSPRINT_FIXTURES) / ".." / "content";

TEST(ShowAdSampleTest, TheSampleShowsAnInterstitialThatClosesItselfHeadless) {
  World world;
  TypeRegistry registry;
  RegisterEngineTypes(registry);
  ContentLoader loader(world, registry);
  ASSERT_TRUE(
      loader.LoadFiles({kContent / "settings" / "ads.json", kContent / "samples" / "ShowAnAd.json"})
          .ok());
  world.scenes().LoadScene("Samples/ShowAnAd");
  HeadlessDriver driver(world, 0.1f);
  bool sawShowing = false;
  const auto* sample = world.scenes().FindComponent<ShowAdSample>();
  ASSERT_NE(sample, nullptr);
  EXPECT_TRUE(driver.RunUntil(
      [&] {
        // The flag latches, because the ad has closed again by the time the sample finishes and a
        // check after the loop would miss it.
        sawShowing |= AdAgent::Instance().showing() == AdAgent::Showing::Interstitial;
        return sample->finished;
      },
      200));
  EXPECT_TRUE(sawShowing);
  // The shipped settings fill and show this seed's first interstitial.
  const std::vector<std::string> expected = {"InterstitialAdReady", "InterstitialAdOpened",
                                             "InterstitialAdShowSucceeded", "InterstitialAdClosed"};
  std::vector<std::string> interstitial;
  // Events of other kinds are dropped, so the comparison covers the order and number of the
  // interstitial's events alone.
  for (const auto& name : sample->events) {
    if (name.starts_with("Interstitial")) interstitial.push_back(name);
  }
  EXPECT_EQ(interstitial, expected);
}

}  // namespace
}  // namespace engine
