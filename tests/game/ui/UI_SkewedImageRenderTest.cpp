#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UI_SkewedImage.h"

namespace game {
namespace {

// A white 40 × 100 skewed image with its lower left corner at (100, 400) units of a canvas's
// lower left corner, drawn offscreen. The canvas scales units to pixels; rows and columns are
// read in pixels and reported in units.
class UI_SkewedImageRenderTest : public ::testing::Test {
 protected:
  static constexpr float kLeft = 100;
  static constexpr float kBottom = 400;
  static constexpr float kWidth = 40;
  static constexpr float kHeight = 100;

  void Draw(float skewX, float skewY = 0.0f) {
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& object = engine::SceneObject::Create("Skewed");
    object.transform().SetParent(&canvas.transform(), false);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({kWidth, kHeight});
    rect.SetAnchoredPosition({kLeft, kBottom});
    auto& image = object.AddComponent<UI_SkewedImage>();
    image.SetSkewX(skewX);
    image.SetSkewY(skewY);
    engine::RenderSystem::Of(world).SetCaptureFrames(true);
    world.Step(1.0f / 60.0f);
    frame_ = engine::RenderSystem::Of(world).lastFrame();
    pixelsPerUnit_ = canvas.transform().lossyScale().x;
  }

  // The first and last white column of the pixel row at `y` units, in units.
  std::optional<std::pair<float, float>> Span(float y) const {
    std::optional<std::pair<float, float>> span;
    const int row = static_cast<int>(y * pixelsPerUnit_);
    for (int x = 0; x < frame_->width(); ++x) {
      if (frame_->GetPixel(x, row).r < 0.5f) continue;
      const float at = static_cast<float>(x) / pixelsPerUnit_;
      if (!span) span.emplace(at, at);
      span->second = at;
    }
    return span;
  }
  // Units per pixel: the tolerance of a column read.
  float Pixel() const { return 1.0f / pixelsPerUnit_; }

  engine::World world;
  const engine::Texture* frame_ = nullptr;
  float pixelsPerUnit_ = 1.0f;
};

TEST_F(UI_SkewedImageRenderTest, FortyFiveDegreesDrawTheTopEdgeAHundredUnitsRight) {
  Draw(45.0f);
  const float low = kBottom + 4;
  const float high = kBottom + kHeight - 4;
  const auto bottom = Span(low);
  const auto top = Span(high);
  ASSERT_TRUE(bottom && top);
  EXPECT_NEAR(bottom->first, kLeft + 4, 2 * Pixel());
  EXPECT_NEAR(bottom->second - bottom->first, kWidth, 2 * Pixel());
  // At 45° every unit up moves the row one unit right: the top edge ends 100 units right.
  EXPECT_NEAR(top->first - bottom->first, high - low, 2 * Pixel());
  EXPECT_NEAR(top->second - top->first, kWidth, 2 * Pixel());
  EXPECT_NEAR(top->first, kLeft + kHeight - 4, 2 * Pixel());
  EXPECT_FALSE(Span(kBottom + kHeight + 4)) << "nothing above the image";
}

// Both at once: each corner rises by where it stood before its lean. The upper left corner,
// 100 units right of the left edge now, does not rise; the right edge rises by 40 × tan 30°.
// Relative to the lower left corner the left edge runs from (0, 0) to (100, 100) and the right
// edge from (40, rise) to (140, 100 + rise).
TEST_F(UI_SkewedImageRenderTest, TheTiltTakesEachCornerBeforeItsLean) {
  Draw(45.0f, 30.0f);
  const float rise = kWidth * static_cast<float>(std::tan(30.0 * std::numbers::pi / 180.0));
  const float up = rise + kHeight / 2;  // a row through the middle
  const auto span = Span(kBottom + up);
  ASSERT_TRUE(span);
  EXPECT_NEAR(span->first, kLeft + up, 2 * Pixel());
  EXPECT_NEAR(span->second, kLeft + kWidth + up - rise, 2 * Pixel());
}

TEST_F(UI_SkewedImageRenderTest, NoSkewDrawsThePlainRectangle) {
  Draw(0.0f);
  for (const float y : {kBottom + 4, kBottom + kHeight / 2, kBottom + kHeight - 4}) {
    SCOPED_TRACE(y);
    const auto span = Span(y);
    ASSERT_TRUE(span);
    EXPECT_NEAR(span->first, kLeft, 2 * Pixel());
    EXPECT_NEAR(span->second, kLeft + kWidth, 2 * Pixel());
  }
  EXPECT_FALSE(Span(kBottom - 4));
  EXPECT_FALSE(Span(kBottom + kHeight + 4));
}

}  // namespace
}  // namespace game
