#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

// The page is laid out for 1080 × 1920 and drawn at 540 × 960: half size about the centre.
Color AtPage(const Texture& frame, float x, float y) {
  return frame.GetPixel(static_cast<int>(270 + x / 2), static_cast<int>(480 + y / 2));
}

bool Magenta(Color c) {
  return c.r > 0.8f && c.b > 0.8f && c.g < 0.3f;
}

class UiPageSampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes(registry_);
    ContentLoader loader(world_, registry_);
    const auto samples = std::filesystem::path(SWAPSPRINT_FIXTURES) / ".." / "content" / "samples";
    const ContentReport report =
        loader.LoadFiles({samples / "UiPage.json", samples / "Coin.json", samples / "Popcorn.json",
                          samples / "Icons.json"});
    ASSERT_TRUE(report.ok()) << report.ToString();
    world_.scenes().LoadScene("Samples/UiPage");
    RenderSystem::Of(world_).SetCaptureFrames(true);
  }

  const Texture& Frame() {
    world_.Step(1.0f / 60.0f);
    return *RenderSystem::Of(world_).lastFrame();
  }

  TypeRegistry registry_;
  World world_;
};

TEST_F(UiPageSampleTest, LayersDrawBySortOrderAndAnInvisibleLayerDrawsNothing) {
  const Texture& frame = Frame();
  Keep(frame, "sample-ui-page");
  // The coin badge's layer sorts above the page, so it covers the later "Shop" button.
  const Color badge = AtPage(frame, 180, 150);
  EXPECT_GT(badge.r, 0.7f);
  EXPECT_LT(badge.b, 0.4f);
  // The cover's layer has alpha 0: not one of its magenta pixels shows.
  int magenta = 0;
  for (int y = 0; y < frame.height(); y += 3)
    for (int x = 0; x < frame.width(); x += 3) magenta += Magenta(frame.GetPixel(x, y)) ? 1 : 0;
  EXPECT_EQ(magenta, 0);
  SceneObject::Find("Hidden")->GetComponent<CanvasGroup>()->SetAlpha(1.0f);
  EXPECT_TRUE(Magenta(AtPage(Frame(), 0, 0)));
}

TEST_F(UiPageSampleTest, ControlsShowTheirState) {
  const Texture& frame = Frame();
  // The slider's fill reaches 70 % of its 700-unit track.
  const auto fill = [](Color c) { return c.b > 0.9f && c.r < 0.3f; };
  EXPECT_TRUE(fill(AtPage(frame, -350 + 700 * 0.65f, -300)));
  EXPECT_FALSE(fill(AtPage(frame, -350 + 700 * 0.75f, -300)));
  // Only the toggle that is on shows its mark.
  const Color easy = AtPage(frame, -250, -100);
  const Color normal = AtPage(frame, 0, -100);
  EXPECT_TRUE(easy.r > 0.9f && easy.g > 0.8f && easy.b < 0.4f);
  // A toggle that is off shows its own slate background (#546E7A), not the mark.
  EXPECT_NEAR(normal.r, 0x54 / 255.0f, 0.02f);
  EXPECT_NEAR(normal.b, 0x7A / 255.0f, 0.02f);
  // The title is the popcorn glyph in its own colours.
  int red = 0;
  for (int dx = -40; dx <= 40; dx += 2) red += Hue(AtPage(frame, dx * 2.0f, 700)) == 'r' ? 1 : 0;
  EXPECT_GT(red, 5);
}

TEST_F(UiPageSampleTest, TextShowsItsInlinePicturesInTheirColours) {
  const Texture& frame = Frame();
  int gold = 0;
  int white = 0;
  // The prize line: 900 × 260 units at (0, -520), white letters with a coin and a bucket.
  for (float y = -600; y <= -440; y += 4) {
    for (float x = -450; x <= 450; x += 4) {
      const Color c = AtPage(frame, x, y);
      gold += c.r > 0.8f && c.g > 0.55f && c.b < 0.35f ? 1 : 0;
      white += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f ? 1 : 0;
    }
  }
  EXPECT_GT(gold, 20);
  EXPECT_GT(white, 100);
}

}  // namespace
}  // namespace engine::testing
