/*
 * Checks the drawn ad by stepping the world, reading the centre pixel of the last captured frame
 * and asking the AdScreen for its state. The agent is set not to close ads itself, so an ad ends
 * through the close button that the test submits. A red layer stands in for the game's own picture
 * beneath the ad.
 */
#include <gtest/gtest.h>

#include "engine/ads/AdAgent.h"
#include "engine/ads/AdAgentSystem.h"
#include "engine/ads/AdScreen.h"
#include "engine/ads/AdSettings.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool Near(Color a, Color b) {
  // The tolerance of 0.05 leaves room for rounding in the frame's pixels; alpha is not compared.
  return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
}

const Color kRed{1, 0, 0, 1};
const Color kBackdrop{0.08f, 0.09f, 0.16f, 1.0f};

// A red layer over the whole screen that sorts above ordinary layers.
void AddRedLayer() {
  SceneObject& object = SceneObject::Create("Red");
  object.AddComponent<RectTransform>();
  auto& canvas = object.AddComponent<Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingOrder(1000);
  SceneObject& fill = SceneObject::Create("Fill");
  auto& rect = fill.AddComponent<RectTransform>();
  rect.SetParent(&object.GetComponent<RectTransform>()->transform(), false);
  // Anchors at opposite corners with no size delta stretch the fill to its parent's full size.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  fill.AddComponent<Image>().SetColor(kRed);
}

class AdScreenTest : public ::testing::Test {
 protected:
  AdScreenTest() {
    settings->appKey = "00c0ffee";
    // With no latency, a requested ad is ready after a single step.
    settings->SetLoadLatency(0.0f);
    settings->SetAdLength(1.0f);
    settings->rewardedAvailable = false;
    agent.SetSettings(*settings);
    agent.Init("00c0ffee");
    agent.SetClosesItself(false);
    // Centre reads lastFrame, which needs frame capture switched on before the first step.
    RenderSystem::Of(world).SetCaptureFrames(true);
  }

  Color Centre() {
    const Texture& frame = *RenderSystem::Of(world).lastFrame();
    return frame.GetPixel(frame.width() / 2, frame.height() / 2);
  }
  const AdScreen& screen() { return world.FindSystem<AdAgentSystem>()->screen(); }

  World world;
  AdAgent& agent = AdAgent::Instance();
  std::unique_ptr<AdSettings> settings = MakeObject<AdSettings>();
};

TEST_F(AdScreenTest, TheAdCoversEverythingCountsDownAndClosesByItsButton) {
  AddRedLayer();
  agent.LoadInterstitial();
  world.Step(0.25f);
  ASSERT_TRUE(agent.IsInterstitialReady());
  EXPECT_TRUE(Near(Centre(), kRed));
  EXPECT_FALSE(screen().visible());

  agent.ShowInterstitial();
  world.Step(0.25f);
  EXPECT_TRUE(screen().visible());
  EXPECT_TRUE(Near(Centre(), kBackdrop));
  // A 1 s ad has 0.75 s left after one frame, and the countdown rounds up to 1.
  EXPECT_EQ(screen().countdownText(), "1");
  ASSERT_NE(screen().closeButton(), nullptr);
  screen().closeButton()->OnSubmit();  // not usable yet
  EXPECT_EQ(agent.showing(), AdAgent::Showing::Interstitial);

  // These steps bring the time since the show to 1.25 s, past the ad's length.
  for (int i = 0; i < 4; ++i) world.Step(0.25f);
  // Its length is over; the drawn ad waits for the player.
  EXPECT_EQ(agent.showing(), AdAgent::Showing::Interstitial);
  EXPECT_EQ(screen().countdownText(), "");
  bool closed = false;
  agent.events().interstitialAdClosed.Add([&] { closed = true; });
  screen().closeButton()->OnSubmit();
  world.Step(0.25f);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(screen().visible());
  EXPECT_TRUE(Near(Centre(), kRed));
}

// Three thousand million seconds is past the largest int: the countdown still reads it.
TEST_F(AdScreenTest, ALongAdCountsDownInWholeSecondsWithoutOverflow) {
  // The fixture has already initialised the agent with a 1 s ad, so it is reset before the new
  // length is set.
  agent.Reset();
  settings->SetAdLength(3.0e9f);
  agent.SetSettings(*settings);
  agent.Init("00c0ffee");
  agent.LoadInterstitial();
  world.Step(0.25f);
  agent.ShowInterstitial();
  world.Step(0.25f);
  ASSERT_TRUE(screen().visible());
  // Floats of this size are 256 apart and 3.0e9 is one of them, so the text can be compared
  // exactly; a quarter second is too small to change such a value.
  EXPECT_EQ(screen().countdownText(), "3000000000");
}

}  // namespace
}  // namespace engine
