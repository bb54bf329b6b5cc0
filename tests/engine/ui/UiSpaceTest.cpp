/*
 * Checks the conversions between screen pixels, world points and points local to a rectangle, and
 * the screen's size, safe area and orientation. The conversions are tried on a canvas at half
 * scale on a 540 x 960 screen, where world x and y equal screen pixels, so expected values can be
 * worked out directly.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSpace.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestObjects.h"

namespace engine {
namespace {

using test::ExpectNear;
using test::MakeCanvas;
using test::MakeRect;

class UiSpaceTest : public ::testing::Test {
 protected:
  World world;
};

// The counter is 200 x 100 units, or 100 x 50 pixels, and touches the corner at (540, 960). Its
// centre is therefore at (490, 935), and it covers x from 440 to 540 and y from 910 to 960.
TEST_F(UiSpaceTest, ScreenUiAndWorldPointsMeetOnALayersPlane) {
  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& counter = MakeRect("Counter", &canvas.rectTransform());
  counter.SetAnchorMin({1, 1});
  counter.SetAnchorMax({1, 1});
  counter.SetSizeDelta({200, 100});
  counter.SetAnchoredPosition({-100, -50});  // the upper-right corner of the screen
  // Lays out the canvas before any position is read, so the checks below see its scale and size
  // applied.
  UiSystem::Get().Layout();

  ExpectNear(counter.position(), {490, 935, 0});
  Vector3 world;
  ASSERT_TRUE(UiSpace::ScreenPointToWorldPointInRectangle(counter, {270, 480}, world));
  ExpectNear(world, {270, 480, 0});
  Vector2 local;
  ASSERT_TRUE(UiSpace::ScreenPointToLocalPointInRectangle(counter, {440, 910}, local));
  ExpectNear(local, {-100, -50});  // 50 x 25 pixels from the centre at half scale
  ExpectNear(UiSpace::WorldToScreenPoint(counter.position()), {490, 935});
  EXPECT_TRUE(UiSpace::RectangleContainsScreenPoint(counter, {445, 922}));
  // Ten pixels left of the edge at x = 440; the point tested before it lies five pixels inside.
  EXPECT_FALSE(UiSpace::RectangleContainsScreenPoint(counter, {430, 922}));

  // A tilted plane: the point on it lies at the depth where the screen ray meets it.
  counter.SetLocalEulerAngles({0, 90, 0});
  // Turned by 90 degrees about y, the plane is seen edge-on and runs parallel to the screen ray,
  // so they do not meet and the call returns false.
  EXPECT_FALSE(UiSpace::ScreenPointToWorldPointInRectangle(counter, {270, 480}, world));
}

// The safe area is cut to the screen when the resolution shrinks: it reached up to 102 + 2202 =
// 2304, so at a height of 2000 it keeps 2000 - 102 = 1898. The orientation follows from which side
// is longer.
TEST_F(UiSpaceTest, ScreenSizeSafeAreaAndOrientation) {
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 540, 960}));

  Screen::SetResolution(1125, 2436);
  Screen::SetSafeArea({0, 102, 1125, 2202});
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 102, 1125, 2202}));
  Screen::SetResolution(1125, 2000);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 102, 1125, 1898}));
  Screen::SetResolution(2436, 1125);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Landscape);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(Screen::SetResolution(0, 100), ArgumentError);
  EXPECT_THROW(Screen::SetResolution(100, -1), ArgumentError);
  EXPECT_THROW(Screen::SetSafeArea({nan, 0, 10, 10}), ArgumentError);
  // Finite numbers are not enough: this area starts at x = 5000, beyond the 2436 pixel width, and
  // has no part on the screen.
  EXPECT_THROW(Screen::SetSafeArea({5000, 0, 10, 10}), ArgumentError);
  EXPECT_EQ(Screen::width(), 2436);
}

}  // namespace
}  // namespace engine
