/*
 * Checks helpers that set and recognise anchor presets and set pivot presets on a rectangle. A
 * table pairs presets with their anchor corners and drives both directions: the preset is applied,
 * the corners are compared, and the preset is then read back from them. Other tests cover presets
 * that have no anchors, the tolerance used in recognition, and values outside the known ones. The
 * fixture's rectangles start from the same uneven values, so a property changed by mistake shows
 * up.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "utility/RectExtensions.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
using util::AnchorPresets;
using util::PivotPresets;
using util::RectExtensions;

class RectExtensionsTest : public ::testing::Test {
 protected:
  // The position is not zero and the pivot is off centre, so a helper that resets either one
  // instead of keeping or adding to it is noticed.
  RectTransform& MakeRect() {
    auto& rect = engine::SceneObject::Create("Rect").AddComponent<RectTransform>();
    rect.SetSizeDelta({40, 20});
    rect.SetPivot({0.25f, 0.75f});
    rect.SetAnchoredPosition({3, 4});
    return rect;
  }

  // Being a fixture member, the world exists before MakeRect creates an object, and each test gets
  // a fresh one.
  engine::World world;
};

struct AnchorCase {
  AnchorPresets preset;
  Vector2 min;
  Vector2 max;
};

// An x of 0 is left and a y of 1 is top. Where min and max are equal the rectangle hangs on a
// point or, where they differ on an axis, stretches along it. The pairs are all distinct, which is
// what allows a preset to be read back from its anchors.
const AnchorCase kAnchorTable[] = {
    {AnchorPresets::TopLeft, {0, 1}, {0, 1}},
    {AnchorPresets::TopCenter, {0.5f, 1}, {0.5f, 1}},
    {AnchorPresets::TopRight, {1, 1}, {1, 1}},
    {AnchorPresets::MiddleLeft, {0, 0.5f}, {0, 0.5f}},
    {AnchorPresets::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {AnchorPresets::MiddleRight, {1, 0.5f}, {1, 0.5f}},
    {AnchorPresets::BottomLeft, {0, 0}, {0, 0}},
    {AnchorPresets::BottonCenter, {0.5f, 0}, {0.5f, 0}},
    {AnchorPresets::BottomRight, {1, 0}, {1, 0}},
    {AnchorPresets::VertStretchLeft, {0, 0}, {0, 1}},
    {AnchorPresets::VertStretchRight, {1, 0}, {1, 1}},
    {AnchorPresets::VertStretchCenter, {0.5f, 0}, {0.5f, 1}},
    {AnchorPresets::HorStretchTop, {0, 1}, {1, 1}},
    {AnchorPresets::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
    {AnchorPresets::HorStretchBottom, {0, 0}, {1, 0}},
    {AnchorPresets::StretchAll, {0, 0}, {1, 1}},
};

TEST_F(RectExtensionsTest, SetAnchorMovesThenAnchorsAndGetAnchorPresetsReadsItBack) {
  for (const AnchorCase& c : kAnchorTable) {
    RectTransform& rect = MakeRect();
    RectExtensions::SetAnchor(rect, c.preset, 10, -5);
    const auto preset = static_cast<int>(c.preset);
    EXPECT_EQ(rect.anchorMin(), c.min) << preset;
    EXPECT_EQ(rect.anchorMax(), c.max) << preset;
    // The offsets are added to the starting position: 3 + 10 = 13 and 4 - 5 = -1. Changing the
    // anchors afterwards must not alter that result.
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{13, -1})) << preset;
    EXPECT_EQ(rect.pivot(), (Vector2{0.25f, 0.75f})) << preset;
    EXPECT_EQ(rect.sizeDelta(), (Vector2{40, 20})) << preset;
    EXPECT_EQ(RectExtensions::GetAnchorPresets(rect), c.preset) << preset;
  }
}

TEST_F(RectExtensionsTest, PresetsWithoutAnchorsOnlyMove) {
  // These values have no entry in the anchor table, and 42 stands for a number outside the named
  // presets. The move still happens, 3 + 10 = 13, while the anchors keep the uneven values set
  // here.
  for (const auto preset :
       {AnchorPresets::BottomStretch, AnchorPresets::UnKnown, static_cast<AnchorPresets>(42)}) {
    RectTransform& rect = MakeRect();
    rect.SetAnchorMin({0.2f, 0.3f});
    rect.SetAnchorMax({0.6f, 0.9f});
    RectExtensions::SetAnchor(rect, preset, 10, 0);
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{13, 4}));
    EXPECT_EQ(rect.anchorMin(), (Vector2{0.2f, 0.3f}));
    EXPECT_EQ(rect.anchorMax(), (Vector2{0.6f, 0.9f}));
  }
}

TEST_F(RectExtensionsTest, GetAnchorPresetsUsesTheVectorTolerance) {
  RectTransform& rect = MakeRect();
  // Both corners are off by 5e-6 and still match, while 2e-5 below does not, so the limit lies
  // between the two.
  rect.SetAnchorMin({0.5f + 5e-6f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f - 5e-6f});
  EXPECT_EQ(RectExtensions::GetAnchorPresets(rect), AnchorPresets::MiddleCenter);

  rect.SetAnchorMin({0.5f + 2e-5f, 0.5f});
  EXPECT_EQ(RectExtensions::GetAnchorPresets(rect), AnchorPresets::UnKnown);

  // The min corner alone fits the middle centre exactly, but a max of {1, 1} belongs to another
  // preset. Both corners have to match the same entry.
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({1, 1});
  EXPECT_EQ(RectExtensions::GetAnchorPresets(rect), AnchorPresets::UnKnown);
}

TEST_F(RectExtensionsTest, SetPivotUsesTheTableAndIgnoresUnknownValues) {
  struct Case {
    PivotPresets preset;
    Vector2 pivot;
  };
  const Case cases[] = {
      {PivotPresets::TopLeft, {0, 1}},
      {PivotPresets::TopCenter, {0.5f, 1}},
      {PivotPresets::TopRight, {1, 1}},
      {PivotPresets::MiddleLeft, {0, 0.5f}},
      {PivotPresets::MiddleCenter, {0.5f, 0.5f}},
      {PivotPresets::MiddleRight, {1, 0.5f}},
      {PivotPresets::BottomLeft, {0, 0}},
      {PivotPresets::BottomCenter, {0.5f, 0}},
      {PivotPresets::BottomRight, {1, 0}},
  };
  RectTransform& rect = MakeRect();
  for (const Case& c : cases) {
    RectExtensions::SetPivot(rect, c.preset);
    EXPECT_EQ(rect.pivot(), c.pivot) << static_cast<int>(c.preset);
  }
  // The unknown value leaves the pivot at {1, 0}, set by the last table entry. The position is
  // still the starting {3, 4}, so setting a pivot does not shift it to compensate.
  RectExtensions::SetPivot(rect, static_cast<PivotPresets>(9));
  EXPECT_EQ(rect.pivot(), (Vector2{1, 0}));
  EXPECT_EQ(rect.anchoredPosition(), (Vector2{3, 4}));
}

}  // namespace
