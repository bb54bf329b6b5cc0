/*
 * Builds skewed images of known size and compares their mesh corners before and after a skew is
 * set, without drawing anything. The corners are read afresh from the mesh after a change, and the
 * unskewed ones serve as the reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"
#include "game/ui/UI_SkewedImage.h"

namespace game {
namespace {

// A w × h image with its lower left corner at the origin of its own space.
class UI_SkewedImageTest : public ::testing::Test {
 protected:
  UI_SkewedImage& MakeImage(float w, float h) {
    engine::SceneObject& object = engine::SceneObject::Create("Skewed");
    auto& rect = object.AddComponent<engine::RectTransform>();
    // With the pivot in the lower left corner, the edges that a skew must leave in place lie on
    // the axes.
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({w, h});
    return object.AddComponent<UI_SkewedImage>();
  }

  static std::vector<engine::Vector3> Corners(UI_SkewedImage& image) {
    std::vector<engine::Vector3> corners;
    for (const auto& vertex : image.mesh().vertices()) corners.push_back(vertex.position);
    return corners;
  }

  engine::World world;
};

// Quads run lower left, upper left, upper right, lower right.
TEST_F(UI_SkewedImageTest, SkewMovesTheFarEdges) {
  UI_SkewedImage& image = MakeImage(60, 100);
  const std::vector<engine::Vector3> plain = Corners(image);
  ASSERT_EQ(plain.size(), 4u);
  EXPECT_FLOAT_EQ(plain[2].x - plain[1].x, 60);
  EXPECT_FLOAT_EQ(plain[1].y - plain[0].y, 100);

  image.SetSkewX(45);
  std::vector<engine::Vector3> leaned = Corners(image);
  EXPECT_NEAR(leaned[0].x, plain[0].x, 1e-3f);
  EXPECT_NEAR(leaned[3].x, plain[3].x, 1e-3f);
  // The top edge moves by height times the tangent: 100 * tan 45° = 100. The bottom edge has no
  // height and stays.
  EXPECT_NEAR(leaned[1].x, plain[1].x + 100, 1e-3f);
  EXPECT_NEAR(leaned[2].x, plain[2].x + 100, 1e-3f);

  image.SetSkewX(0);
  image.SetSkewY(30);
  // The right edge rises by width times the tangent, about 34.64 here; the left edge stays.
  const float rise = 60 * std::tan(30 * 3.14159265f / 180);
  std::vector<engine::Vector3> tilted = Corners(image);
  EXPECT_NEAR(tilted[0].y, plain[0].y, 1e-3f);
  EXPECT_NEAR(tilted[1].y, plain[1].y, 1e-3f);
  EXPECT_NEAR(tilted[2].y, plain[2].y + rise, 1e-3f);
  EXPECT_NEAR(tilted[3].y, plain[3].y + rise, 1e-3f);
  EXPECT_NEAR(tilted[2].x, plain[2].x, 1e-3f);

  // Back at zero the plain corners must return, so a skew is worked out from the rectangle and
  // does not pile up on earlier ones.
  image.SetSkewY(0);
  const std::vector<engine::Vector3> back = Corners(image);
  for (std::size_t i = 0; i < back.size(); ++i) {
    EXPECT_FLOAT_EQ(back[i].x, plain[i].x);
    EXPECT_FLOAT_EQ(back[i].y, plain[i].y);
  }
}

TEST_F(UI_SkewedImageTest, DegenerateRectsAndAnglesLeaveTheMeshSound) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float w, h, skewX, skewY;
  };
  // A side of zero gives nothing to shift. At 90, -90 and 270 degrees the tangent has no value,
  // yet floating point yields a huge finite number, so testing the result for infinity would not
  // catch them. These angles, like NaN and infinity, must act as no skew.
  for (const Case c : {Case{0, 100, 0, 30}, Case{60, 0, 30, 0}, Case{0, 0, 45, 45},
                       Case{60, 100, 90, -90}, Case{60, 100, 270, nan}, Case{60, 100, inf, -inf}}) {
    UI_SkewedImage& image = MakeImage(c.w, c.h);
    const std::vector<engine::Vector3> plain = Corners(image);
    image.SetSkewX(c.skewX);
    image.SetSkewY(c.skewY);
    const std::vector<engine::Vector3> skewed = Corners(image);
    ASSERT_EQ(skewed.size(), plain.size());
    for (std::size_t i = 0; i < skewed.size(); ++i) {
      EXPECT_FLOAT_EQ(skewed[i].x, plain[i].x) << c.w << "x" << c.h << " vertex " << i;
      EXPECT_FLOAT_EQ(skewed[i].y, plain[i].y) << c.w << "x" << c.h << " vertex " << i;
    }
  }
}

}  // namespace
}  // namespace game
