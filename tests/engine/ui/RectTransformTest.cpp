/*
 * Checks the arithmetic between a RectTransform's layout values (anchors, pivot, size delta,
 * anchored position, offsets) and the rectangle and positions that follow from them. Tests build a
 * small tree, usually a 200 x 100 parent with one child, change values through the setters and
 * compare the results with numbers worked out by hand. Table cases share one test body, and the
 * remaining tests cover changes that reach a child from outside: a resized or exchanged parent,
 * instantiation and moves through the plain transform. The parent's pivot is at its centre, so its
 * own space runs from (-100, -50) to (100, 50), and most expected numbers start from those edges.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestObjects.h"

namespace engine {
namespace {

using test::ExpectNear;
using test::MakeRect;

// GoogleTest builds a new fixture for each test, so each one starts with its own world and shares
// no objects with the others.
class RectTransformTest : public ::testing::Test {
 protected:
  // A 200 x 100 parent with its pivot at its centre.
  RectTransform& MakeParent() {
    RectTransform& parent = MakeRect("Parent");
    // The parent's anchors coincide, so its size delta is its whole size.
    parent.SetSizeDelta({200, 100});
    return parent;
  }

  World world;
};

// One row of layout input and the result expected from it. The size is the parent's size times the
// anchor span plus sizeDelta, and the rectangle starts at minus pivot times that size. For
// "stretch with margins" the width is 200 * 1 - 20 = 180, so with a pivot of 0.5 it starts at x =
// -90.
struct RectCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect rect;              // expected, local to the pivot
  Vector2 localPosition;  // expected, in the parent's space (parent pivot at its centre)
};

// The local position is the point between the anchors picked out by the pivot, plus the anchored
// position. In "horizontal stretch at the top" the anchors span the full width at y = 1, so the
// size is 200 x 30 and the pivot (0.5, 1) lands at (0, 50). In "half width, pivot right" a pivot x
// of 1 picks the right anchor at 0.5, the parent's centre, so the local x is 0.
TEST_F(RectTransformTest, RectangleFollowsAnchorsPivotAndSizeDelta) {
  const RectCase cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {40, 20},
       {0, 0},
       {-20, -10, 40, 20},
       {0, 0}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {40, 20}, {5, 6}, {0, 0, 40, 20}, {-95, -44}},
      {"upper-right corner, pivot top right",
       {1, 1},
       {1, 1},
       {1, 1},
       {40, 20},
       {-5, -6},
       {-40, -20, 40, 20},
       {95, 44}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-100, -50, 200, 100}, {0, 0}},
      {"stretch with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-20, -10},
       {0, 0},
       {-90, -45, 180, 90},
       {0, 0}},
      {"horizontal stretch at the top",
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, 30},
       {0, 0},
       {-100, -30, 200, 30},
       {0, 50}},
      {"stretch, pivot lower left",
       {0, 0},
       {1, 1},
       {0, 0},
       {0, 0},
       {10, 0},
       {0, 0, 200, 100},
       {-90, -50}},
      {"half width, pivot right",
       {0, 0},
       {0.5f, 1},
       {1, 0.5f},
       {0, 0},
       {0, 0},
       {-100, -50, 100, 100},
       {0, 0}},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new parent and child, so no value carries over from the row before.
    RectTransform& parent = MakeParent();
    RectTransform& child = MakeRect("Child", &parent);
    // Size and anchored position are set after the anchors and pivot, so the values from the table
    // are the last ones written.
    child.SetAnchorMin(c.anchorMin);
    child.SetAnchorMax(c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchoredPosition);
    const Rect rect = child.rect();
    EXPECT_NEAR(rect.xMin(), c.rect.x, 1e-4f);
    EXPECT_NEAR(rect.yMin(), c.rect.y, 1e-4f);
    EXPECT_NEAR(rect.width, c.rect.width, 1e-4f);
    EXPECT_NEAR(rect.height, c.rect.height, 1e-4f);
    ExpectNear(Vector2{child.localPosition().x, child.localPosition().y}, c.localPosition);
    // Reading the anchored position back shows that placing the child did not alter the value it
    // was placed from.
    ExpectNear(child.anchoredPosition(), c.anchoredPosition);
  }
}

// The rectangle starts at 100 x 100, centred, with its edges at -50 and 50. Moving one edge
// changes the size by the full distance and the anchored position by half of it, because the pivot
// is in the middle. "Min left by 10" takes the left edge to -60: the width becomes 110 and the
// centre -5, while the right edge stays at -5 + 55 = 50.
TEST_F(RectTransformTest, OffsetsMoveTheEdgesAndKeepTheOppositeOne) {
  struct Case {
    const char* name;
    // Chooses the setter under test: the lower-left offset when true, the upper-right one when
    // false.
    bool setMin;
    Vector2 offset;
    Vector2 sizeDelta, anchoredPosition;
  } const cases[] = {
      {"min unchanged", true, {-50, -50}, {100, 100}, {0, 0}},
      {"min left by 10", true, {-60, -50}, {110, 100}, {-5, 0}},
      {"max unchanged", false, {50, 50}, {100, 100}, {0, 0}},
      {"max up by 20", false, {50, 70}, {100, 120}, {0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& rect = MakeRect("Rect");
    if (c.setMin) {
      rect.SetOffsetMin(c.offset);
      ExpectNear(rect.offsetMin(), c.offset);
    } else {
      rect.SetOffsetMax(c.offset);
      ExpectNear(rect.offsetMax(), c.offset);
    }
    ExpectNear(rect.sizeDelta(), c.sizeDelta);
    ExpectNear(rect.anchoredPosition(), c.anchoredPosition);
  }
}

// A resize has to pass through two levels. The parent becomes 400 x 300, so the stretched child
// becomes 380 x 280 with its upper-right corner at (190, 140). The grandchild hangs from that
// corner by (-5, -5) and ends at (185, 135).
TEST_F(RectTransformTest, ParentResizePlacesChildrenAgainKeepingTheirAnchoredPositions) {
  RectTransform& parent = MakeParent();
  RectTransform& stretched = MakeRect("Stretched", &parent);
  stretched.SetAnchorMin({0, 0});
  stretched.SetAnchorMax({1, 1});
  stretched.SetSizeDelta({-20, -20});
  RectTransform& grandchild = MakeRect("Grandchild", &stretched);
  grandchild.SetAnchorMin({1, 1});
  grandchild.SetAnchorMax({1, 1});
  grandchild.SetAnchoredPosition({-5, -5});

  // No layout call stands between this resize and the checks, so the new sizes must be visible as
  // soon as they are read.
  parent.SetSizeDelta({400, 300});

  EXPECT_FLOAT_EQ(stretched.rect().width, 380);
  EXPECT_FLOAT_EQ(stretched.rect().height, 280);
  ExpectNear(grandchild.anchoredPosition(), {-5, -5});
  ExpectNear(grandchild.localPosition(), {185, 135, 0});
  // World and local position agree because both ancestors are centred on the origin and unscaled.
  ExpectNear(grandchild.position(), {185, 135, 0});
}

// The flag of SetParent decides what survives. With true the world corners stay and the layout
// values have to give way; with false the layout values stay and the child moves with its new
// parent.
TEST_F(RectTransformTest, ReparentKeepsWorldPlacementOrLayoutValues) {
  RectTransform& left = MakeParent();
  left.SetAnchoredPosition({-300, 0});
  RectTransform& right = MakeRect("Right");
  right.SetSizeDelta({400, 400});
  right.SetAnchoredPosition({300, 50});
  // The scale makes the first move harder: keeping the world corners under a parent scaled by 2
  // takes more than a shift of position.
  right.SetLocalScale({2, 2, 1});
  RectTransform& child = MakeRect("Child", &left);
  child.SetAnchorMin({0, 0});
  child.SetAnchorMax({0, 0});
  child.SetSizeDelta({20, 10});
  child.SetAnchoredPosition({30, 40});

  const auto worldBefore = child.GetWorldCorners();
  child.SetParent(&right, true);
  const auto worldAfter = child.GetWorldCorners();
  for (int i = 0; i < 4; ++i) ExpectNear(worldAfter[i], worldBefore[i]);

  // Back under the first parent with its layout values kept; what is read here is the reference
  // for the second move.
  child.SetParent(&left, false);
  const Vector2 kept = child.anchoredPosition();
  child.SetParent(&right, false);
  ExpectNear(child.anchoredPosition(), kept);
  // Anchored at the lower-left corner of the 400 x 400 parent, whose pivot is its centre.
  ExpectNear(child.localPosition(), {-200 + kept.x, -200 + kept.y, 0});
}

// The original has no parent while its values are set, so its place can only be worked out once
// the copy gets one. The parent's upper-right corner is (100, 50), and the offset (-10, -10) puts
// the copy at (90, 40). Its stretched child covers the same 20 x 20 square, from (80, 30) to (100,
// 50).
TEST_F(RectTransformTest, CopyInstantiatedUnderAParentIsPlacedForItsRectangle) {
  std::unique_ptr<SceneObject> original = SceneObject::CreateDetached("Badge");
  auto& badge = original->AddComponent<RectTransform>();
  badge.SetAnchorMin({1, 1});
  badge.SetAnchorMax({1, 1});
  badge.SetSizeDelta({20, 20});
  badge.SetAnchoredPosition({-10, -10});
  auto& fill =
      original->AddChild(SceneObject::CreateDetached("Fill")).AddComponent<RectTransform>();
  fill.SetAnchorMin({0, 0});
  fill.SetAnchorMax({1, 1});
  fill.SetSizeDelta({0, 0});

  RectTransform& parent = MakeParent();
  auto& copy =
      dynamic_cast<RectTransform&>(SceneObject::Instantiate(*original, &parent).transform());
  ExpectNear(copy.anchoredPosition(), {-10, -10});
  ExpectNear(copy.localPosition(), {90, 40, 0});
  const auto corners =
      copy.GetChild(0).sceneObject().GetComponent<RectTransform>()->GetWorldCorners();
  // Corner 0 is the lower left and corner 2 the upper right, which together fix an unrotated
  // rectangle.
  ExpectNear(corners[0], {80, 30, 0});
  ExpectNear(corners[2], {100, 50, 0});
}

// Setting the local position must rewrite the anchored one, or the next resize would put the child
// back. The anchor is the corner (-100, -50), so (-90, -40, 3) reads as (10, 10, 3). With a 100 x
// 100 parent that corner is (-50, -50) and the child goes to (-40, -40), its depth kept.
TEST_F(RectTransformTest, MovesThroughThePlainTransformAreTakenUp) {
  RectTransform& parent = MakeParent();
  RectTransform& child = MakeRect("Child", &parent);
  child.SetAnchorMin({0, 0});
  child.SetAnchorMax({0, 0});
  child.SetLocalPosition({-90, -40, 3});
  ExpectNear(child.anchoredPosition3D(), {10, 10, 3});
  parent.SetSizeDelta({100, 100});
  ExpectNear(child.localPosition(), {-40, -40, 3});
}

// An inset sets the position and size on one axis and leaves the other stretched. For Right, the
// far edge is 100 - 10 = 90 and the near one 90 - 30 = 60, while the height remains 100.
TEST_F(RectTransformTest, InsetFromParentEdgesAndSizeWithCurrentAnchors) {
  struct Case {
    RectEdge edge;
    float inset, size;
    Rect expectedInParent;  // the child's rectangle in the parent's space
  } const cases[] = {
      {RectEdge::Left, 10, 30, {-90, -50, 30, 100}},
      {RectEdge::Right, 10, 30, {60, -50, 30, 100}},
      {RectEdge::Bottom, 5, 20, {-100, -45, 200, 20}},
      {RectEdge::Top, 5, 20, {-100, 25, 200, 20}},
  };
  for (const Case& c : cases) {
    RectTransform& parent = MakeParent();
    RectTransform& child = MakeRect("Child", &parent);
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});
    child.SetSizeDelta({0, 0});
    child.SetInsetAndSizeFromParentEdge(c.edge, c.inset, c.size);
    // The parent is centred on the world origin, so world corners can be compared with a rectangle
    // given in its space.
    const auto corners = child.GetWorldCorners();
    ExpectNear(corners[0], {c.expectedInParent.xMin(), c.expectedInParent.yMin(), 0});
    ExpectNear(corners[2], {c.expectedInParent.xMax(), c.expectedInParent.yMax(), 0});
  }
  RectTransform& parent = MakeParent();
  RectTransform& child = MakeRect("Stretch", &parent);
  child.SetAnchorMin({0.25f, 0});
  child.SetAnchorMax({0.75f, 1});
  // The anchors already span half of 200, that is 100, so a width of 150 leaves a size delta of
  // 50.
  child.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 150);
  EXPECT_FLOAT_EQ(child.rect().width, 150);
  EXPECT_FLOAT_EQ(child.sizeDelta().x, 50);
}

// NaN and both infinities are refused on the x, y and z components alike, and by the setters that
// derive a size or position as well as by those that store one.
TEST_F(RectTransformTest, NonFiniteValuesAreRefused) {
  RectTransform& rect = MakeRect("Rect");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_THROW(rect.SetSizeDelta({nan, 1}), ArgumentError);
  EXPECT_THROW(rect.SetAnchorMin({0, inf}), ArgumentError);
  EXPECT_THROW(rect.SetPivot({-inf, 0}), ArgumentError);
  EXPECT_THROW(rect.SetAnchoredPosition3D({0, 0, nan}), ArgumentError);
  EXPECT_THROW(rect.SetOffsetMax({nan, nan}), ArgumentError);
  EXPECT_THROW(rect.SetInsetAndSizeFromParentEdge(RectEdge::Left, 0, inf), ArgumentError);
  // The refused calls left the starting size and position untouched.
  ExpectNear(rect.sizeDelta(), {100, 100});
  ExpectNear(rect.anchoredPosition3D(), {0, 0, 0});
}

}  // namespace
}  // namespace engine
