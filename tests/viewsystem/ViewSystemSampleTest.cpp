#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/content/ContentReport.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/World.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/viewsystem/support/ViewModelWorld.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace vs {
namespace {

// content/samples/ViewSystem: a lobby of two pages under one header, a settings page of its
// own and a toast over everything, on a headless 540 x 960 screen with a notch at the top.
class ViewSystemSampleTest : public ::testing::Test {
 protected:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  void SetUp() override {
    RegisterViewModelTestTypes();
    engine::Screen::SetSafeArea({0, 20, 540, 900});  // 40 px notch on top, 20 px at the bottom
    engine::ContentLoader loader(world, engine::TypeRegistry::Global());
    const engine::ContentReport report = loader.LoadDirectory(
        std::filesystem::path(SWAPSPRINT_FIXTURES) / ".." / "content" / "samples" / "ViewSystem");
    ASSERT_TRUE(report.ok()) << report.ToString();
    world.scenes().LoadScene("Samples/ViewSystem");
    driver.Run(1);  // the controller builds its tables on its first frame
    ASSERT_NE(ViewController::Instance.get(), nullptr);
  }

  ViewController& vc() { return *ViewController::Instance.get(); }

  // Runs frames until `done`, calling `each` before every frame; false after `limit` frames.
  bool FramesUntil(const std::function<bool()>& done, const std::function<void()>& each = {},
                   int limit = 300) {
    for (int i = 0; i <= limit; ++i) {
      if (done()) return true;
      if (each) each();
      driver.Run(1);
    }
    return false;
  }
  bool Change(const std::string& page, const std::function<void()>& each = {}) {
    bool complete = false;
    vc().ChangePage(page, {}, {}, [&] { complete = true; });
    return FramesUntil([&] { return complete; }, each);
  }

  ViewElement* Page(const char* page, const char* item) {
    return vc().GetViewPageElementByName(std::string_view(page), std::string_view(item));
  }
  ViewElement* Header() {
    return vc().GetViewStateElementByName(std::string_view("Lobby"), std::string_view("Header"));
  }

  // Shown, active and drawn at (all but) full opacity.
  static bool OnScreen(const ViewElement* element) {
    if (element == nullptr || !element->IsShowed() || !element->sceneObject().activeInHierarchy())
      return false;
    const auto* group = element->sceneObject().GetComponent<engine::CanvasGroup>();
    return group == nullptr || group->alpha() > 0.99f;
  }
  static bool Gone(const ViewElement* element) {
    return element == nullptr || !element->IsShowed() ||
           !element->sceneObject().activeInHierarchy();
  }
  static float Alpha(ViewElement& element) {
    return element.sceneObject().GetComponent<engine::CanvasGroup>()->alpha();
  }
  static engine::RectTransform& Rect(ViewElement& element) {
    return dynamic_cast<engine::RectTransform&>(element.transform());
  }

  engine::World world;
  engine::HeadlessDriver driver{world, kFrameTime};
};

TEST_F(ViewSystemSampleTest, HomeShowsTheLobbyInsideTheSafeArea) {
  ASSERT_TRUE(Change("Home"));
  ASSERT_TRUE(OnScreen(Header()));
  ASSERT_TRUE(OnScreen(Page("Home", "HomePanel")));
  ASSERT_TRUE(OnScreen(Page("Home", "Coins")));
  EXPECT_NEAR(Rect(*Page("Home", "Coins")).anchoredPosition().x, -270, 0.5f);
  // The page root is inset by the notch and the bottom edge, in 1080 x 1920 canvas units.
  auto& root = dynamic_cast<engine::RectTransform&>(*Header()->transform().parent());
  EXPECT_NEAR(root.offsetMax().y, -80, 0.5f);
  EXPECT_NEAR(root.offsetMin().y, 40, 0.5f);
}

TEST_F(ViewSystemSampleTest, HomeToShopKeepsTheHeaderAndMovesTheCoins) {
  ASSERT_TRUE(Change("Home"));
  ViewElement* header = Header();
  ViewElement* coins = Page("Home", "Coins");
  ViewElement* homePanel = Page("Home", "HomePanel");
  int headerMissing = 0;
  float coinsLeftmost = 0.0f;
  float coinsMidway = 0.0f;
  float homeFadingTo = 1.0f;  // the lowest alpha the home panel shows while still active
  float shopFadingFrom = 1.0f;
  ASSERT_TRUE(Change("Shop", [&] {
    if (homePanel->sceneObject().activeInHierarchy())
      homeFadingTo = std::min(homeFadingTo, Alpha(*homePanel));
    if (ViewElement* shop = Page("Shop", "ShopPanel"); shop && shop->IsShowed())
      shopFadingFrom = std::min(shopFadingFrom, Alpha(*shop));
    headerMissing += OnScreen(Header()) && Header() == header ? 0 : 1;
    const float x = Rect(*coins).anchoredPosition().x;
    if (x > -269 && x < 269) coinsMidway = x;
    coinsLeftmost = std::min(coinsLeftmost, x);
  }));
  EXPECT_EQ(headerMissing, 0);    // the shared header never leaves nor fades
  EXPECT_LT(homeFadingTo, 0.5f);  // the panels fade out and in rather than switch
  EXPECT_LT(shopFadingFrom, 0.5f);
  EXPECT_TRUE(Gone(homePanel));
  EXPECT_TRUE(OnScreen(Page("Shop", "ShopPanel")));
  // The same coins element glides across instead of leaving and coming back.
  EXPECT_EQ(Page("Shop", "Coins"), coins);
  driver.Run(30);
  EXPECT_TRUE(OnScreen(coins));
  EXPECT_NEAR(Rect(*coins).anchoredPosition().x, 270, 0.5f);
  EXPECT_NE(coinsMidway, 0.0f);
  EXPECT_GE(coinsLeftmost, -270.5f);
}

TEST_F(ViewSystemSampleTest, ShopToSettingsLeavesTheLobbyAndAnimatesTheSettingsIn) {
  ASSERT_TRUE(Change("Home"));
  ASSERT_TRUE(Change("Shop"));
  ViewElement* header = Header();
  ViewElement* coins = Page("Shop", "Coins");
  ViewElement* shopPanel = Page("Shop", "ShopPanel");
  float lowestAlpha = 1.0f;
  ASSERT_TRUE(Change("Settings", [&] {
    if (ViewElement* settings = Page("Settings", "SettingsPanel"); settings && settings->IsShowed())
      lowestAlpha = std::min(lowestAlpha,
                             settings->sceneObject().GetComponent<engine::CanvasGroup>()->alpha());
  }));
  driver.Run(30);
  EXPECT_TRUE(Gone(header));
  EXPECT_TRUE(Gone(coins));
  EXPECT_TRUE(Gone(shopPanel));
  EXPECT_TRUE(OnScreen(Page("Settings", "SettingsPanel")));
  EXPECT_LT(lowestAlpha, 0.5f);  // faded in by its animator, not switched on
  EXPECT_EQ(vc().currentViewPage->name, "Settings");
}

TEST_F(ViewSystemSampleTest, ToastShowsOverThePageAndLeavesIt) {
  ASSERT_TRUE(Change("Home"));
  bool shown = false;
  vc().ShowOverlayViewPage("Toast", false, {}, {}, [&] { shown = true; });
  ASSERT_TRUE(FramesUntil([&] { return shown; }));
  ViewElement* toast = Page("Toast", "ToastPanel");
  EXPECT_TRUE(OnScreen(toast));
  EXPECT_TRUE(OnScreen(Page("Home", "HomePanel")));
  EXPECT_TRUE(vc().HasOverlayPageLive());
  bool left = false;
  vc().LeaveOverlayViewPage("Toast", 0.4f, [&] { left = true; });
  ASSERT_TRUE(FramesUntil([&] { return left; }));
  driver.Run(2);
  EXPECT_TRUE(Gone(toast));
  EXPECT_FALSE(vc().HasOverlayPageLive());
  EXPECT_TRUE(OnScreen(Page("Home", "HomePanel")));
  EXPECT_TRUE(OnScreen(Header()));
}

// The page is laid out for 1080 x 1920 and drawn at 540 x 960: half size about the centre.
engine::Color AtCanvas(const engine::Texture& frame, float x, float y) {
  return frame.GetPixel(static_cast<int>(270 + x / 2), static_cast<int>(480 + y / 2));
}

TEST_F(ViewSystemSampleTest, HomeDrawsHeaderCoinsAndPanel) {
  ASSERT_TRUE(Change("Home"));
  engine::RenderSystem& render = engine::RenderSystem::Of(world);
  render.SetCaptureFrames(true);
  driver.Run(1);
  ASSERT_NE(render.lastFrame(), nullptr);
  const engine::Texture& frame = *render.lastFrame();
  // Header #1565C0 just under the notch, coins #FFB300 above the panel, panel #2E7D32.
  const engine::Color header = AtCanvas(frame, -480, 840);
  EXPECT_GT(header.b, 0.6f);
  EXPECT_LT(header.r, 0.2f);
  const engine::Color notch = AtCanvas(frame, -480, 950);
  EXPECT_LT(notch.b, 0.3f);  // the header keeps out of the notch
  const engine::Color coins = AtCanvas(frame, -446, 560);
  EXPECT_GT(coins.r, 0.9f);
  EXPECT_GT(coins.g, 0.6f);
  EXPECT_LT(coins.b, 0.2f);
  const engine::Color panel = AtCanvas(frame, -400, -170);
  EXPECT_GT(panel.g, 0.4f);
  EXPECT_LT(panel.r, 0.3f);
}

}  // namespace
}  // namespace vs
