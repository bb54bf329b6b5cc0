/*
 * Checks the scaling of root layers, the sorting of nested ones and the search for graphics under
 * a screen point. The scaler turns the screen size into a scale factor, Layout applies it, and the
 * hit testers then report registered graphics, top-most first. Tests that read corners or hit
 * points therefore build their objects and run Layout first. The hit tests assume a 540 x 960
 * screen, where one unit is half a pixel.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicHitTester.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestObjects.h"

namespace engine {
namespace {

using test::ExpectNear;
using test::MakeCanvas;
using test::MakeGraphic;
using test::MakeRect;

class CanvasTest : public ::testing::Test {
 protected:
  // Without a parent this makes a root layer. A nested layer's order counts only with override
  // set.
  Canvas& MakeLayer(const std::string& name, RectTransform* parent = nullptr, int order = 0,
                    bool override = false) {
    Canvas& canvas = MakeCanvas(name, parent);
    canvas.SetOverrideSorting(override);
    canvas.SetSortingOrder(order);
    canvas.sceneObject().AddComponent<GraphicHitTester>();
    return canvas;
  }

  std::vector<std::string> HitNames(Vector2 point) {
    std::vector<UiHit> hits;
    GraphicHitTester::RaycastAll(point, hits);
    std::vector<std::string> names;
    for (const UiHit& hit : hits) names.push_back(hit.graphic->name());
    return names;
  }

  World world;
};

TEST_F(CanvasTest, RootLayerCoversTheScreenInReferenceUnits) {
  struct Case {
    const char* name;
    int width, height;
    ScreenMatchMode mode;
    float match;
    float scale;
  } const cases[] = {
      {"headless portrait, half the reference", 540, 960, ScreenMatchMode::Expand, 0, 0.5f},
      {"square screen fits the reference's height", 960, 960, ScreenMatchMode::Expand, 0, 0.5f},
      {"square screen covered by the reference's width", 960, 960, ScreenMatchMode::Shrink, 0,
       960.0f / 1080.0f},
      {"match width", 2160, 1920, ScreenMatchMode::MatchWidthOrHeight, 0, 2.0f},
      {"match halfway, geometric mean", 2160, 1920, ScreenMatchMode::MatchWidthOrHeight, 0.5f,
       1.41421356f},
  };
  // Width and height each give a ratio to the 1080 x 1920 reference. For 960 x 960 they are 0.889
  // and 0.5: Expand takes the smaller, Shrink the larger. For 2160 x 1920 they are 2 and 1: match
  // 0 takes the width's 2, and 0.5 the square root of 2 * 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetResolution(c.width, c.height);
    Canvas& canvas = MakeCanvas("Root");
    canvas.scaler().SetScreenMatchMode(c.mode);
    canvas.scaler().SetMatchWidthOrHeight(c.match);
    UiSystem::Get().Layout();
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
    const auto corners = canvas.rectTransform().GetWorldCorners();
    ExpectNear(corners[0], {0, 0, 0}, 1e-2f);
    ExpectNear(corners[2], {static_cast<float>(c.width), static_cast<float>(c.height), 0}, 1e-2f);
    // The size is in units, which is pixels divided by scale: 540 / 0.5 = 1080 by 960 / 0.5 = 1920
    // in the first case.
    ExpectNear(canvas.rectTransform().sizeDelta(), {c.width / c.scale, c.height / c.scale}, 1e-2f);
    DestroyNow(canvas.sceneObject());
  }
}

TEST_F(CanvasTest, ScalerRefusesBadOptionsAndSurvivesAnEmptyScreen) {
  CanvasScaler scaler;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_THROW(scaler.SetReferenceResolution({0, 1920}), ArgumentError);
  EXPECT_THROW(scaler.SetReferenceResolution({-1080, 1920}), ArgumentError);
  EXPECT_THROW(scaler.SetReferenceResolution({inf, 1920}), ArgumentError);
  EXPECT_THROW(scaler.SetReferenceResolution({nan, 1920}), ArgumentError);
  EXPECT_THROW(scaler.SetMatchWidthOrHeight(nan), ArgumentError);
  // A number out of range moves to the nearest bound, while NaN has none and is refused.
  scaler.SetMatchWidthOrHeight(5);
  EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight(), 1);
  // An unusable screen size gives 1, so a later division by the scale stays finite.
  EXPECT_FLOAT_EQ(scaler.ScaleFor({0, 0}), 1);
  EXPECT_FLOAT_EQ(scaler.ScaleFor({nan, 960}), 1);
  // The refused values above must have left the setting as it was.
  EXPECT_EQ(scaler.referenceResolution(), CanvasScaler::kDefaultReference);
}

TEST_F(CanvasTest, NestedLayersSortByOrderThenHierarchyAndHitTopMostFirst) {
  // Every graphic covers the screen's centre (270, 480).
  Canvas& a = MakeLayer("A");
  MakeGraphic("A1", a.rectTransform(), {0, 0}, {200, 200});
  // Without override the layer draws at its place inside A, so the 99 has no effect and reads back
  // as 0 below.
  Canvas& nestedInline = MakeLayer("A-inline", &a.rectTransform(), 99, false);
  MakeGraphic("A2", nestedInline.rectTransform(), {0, 0}, {200, 200});
  Canvas& nestedOver = MakeLayer("A-over", &a.rectTransform(), 5, true);
  MakeGraphic("A3", nestedOver.rectTransform(), {0, 0}, {200, 200});
  MakeGraphic("A4", a.rectTransform(), {0, 0}, {200, 200});
  Canvas& c = MakeLayer("C", nullptr, 2);
  MakeGraphic("C1", c.rectTransform(), {0, 0}, {200, 200});
  Canvas& d = MakeLayer("D", nullptr, 5);
  MakeGraphic("D1", d.rectTransform(), {0, 0}, {200, 200});
  UiSystem::Get().Layout();

  // A-over (5) came earlier in the hierarchy than D (5), so D draws above it.
  EXPECT_EQ(HitNames({270, 480}), (std::vector<std::string>{"D1", "A3", "C1", "A4", "A2", "A1"}));
  EXPECT_EQ(nestedInline.sortingOrder(), 0);

  // Below A's 0 now, so A3 drops to the bottom. No Layout runs in between, so the hit test has to
  // pick up the new order itself.
  nestedOver.SetSortingOrder(-1);
  EXPECT_EQ(HitNames({270, 480}), (std::vector<std::string>{"D1", "C1", "A4", "A2", "A1", "A3"}));
  // The graphics are 100 pixels wide, from 220 to 320, and miss this point.
  EXPECT_TRUE(HitNames({10, 10}).empty());
}

TEST_F(CanvasTest, HitsHonourTargetsGroupsTestersAndTheRegistry) {
  Canvas& root = MakeLayer("Root");
  Graphic& plain = MakeGraphic("Plain", root.rectTransform(), {0, 0}, {100, 100});
  Graphic& decoration = MakeGraphic("Decoration", root.rectTransform(), {0, 0}, {100, 100});
  decoration.SetRaycastTarget(false);
  RectTransform& panel = MakeRect("Panel", &root.rectTransform());
  auto& group = panel.sceneObject().AddComponent<CanvasGroup>();
  Graphic& inPanel = MakeGraphic("InPanel", panel, {0, 0}, {100, 100});
  // A nested layer without a tester is covered by the one on Root. The root layer made next has
  // none, so its graphic is never hit.
  Canvas& untested = MakeCanvas("NoTester", &root.rectTransform());
  MakeGraphic("UnderNestedLayer", untested.rectTransform(), {0, 0}, {100, 100});
  Canvas& lone = MakeCanvas("LoneRoot");
  MakeGraphic("NoTesterAnywhere", lone.rectTransform(), {0, 0}, {100, 100});
  UiSystem::Get().Layout();
  const Vector2 centre{270, 480};

  EXPECT_EQ(HitNames(centre), (std::vector<std::string>{"UnderNestedLayer", "InPanel", "Plain"}));
  group.SetBlocksRaycasts(false);
  EXPECT_EQ(HitNames(centre), (std::vector<std::string>{"UnderNestedLayer", "Plain"}));
  group.SetBlocksRaycasts(true);
  // The graphic is still enabled and in place, but hits come from the registry and not from a walk
  // of the scene.
  root.UnregisterPointerTarget(inPanel);
  EXPECT_EQ(HitNames(centre), (std::vector<std::string>{"UnderNestedLayer", "Plain"}));
  // Enabling registers it again. It is now the last to register yet returns to its old place, so
  // hit order doesn't follow registration order.
  inPanel.SetEnabled(false);
  inPanel.SetEnabled(true);
  EXPECT_EQ(HitNames(centre), (std::vector<std::string>{"UnderNestedLayer", "InPanel", "Plain"}));

  std::vector<UiHit> own;
  // A tester asked by itself reports only its own layer, though Root's graphics lie under the same
  // point.
  untested.rectTransform().sceneObject().AddComponent<GraphicHitTester>().Raycast(centre, own);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].graphic->name(), "UnderNestedLayer");
  EXPECT_EQ(plain.registeredCanvas(), &root);
}

TEST_F(CanvasTest, ReparentedGraphicMovesToTheNewLayersRegistry) {
  Canvas& first = MakeLayer("First");
  Canvas& second = MakeLayer("Second");
  Graphic& graphic = MakeGraphic("Graphic", first.rectTransform(), {0, 0}, {10, 10});
  EXPECT_EQ(first.pointerTargets(), std::vector<Graphic*>{&graphic});
  // The registries follow the new parent at once, with no layout or frame in between.
  graphic.transform().SetParent(&second.rectTransform(), false);
  EXPECT_TRUE(first.pointerTargets().empty());
  EXPECT_EQ(second.pointerTargets(), std::vector<Graphic*>{&graphic});
  EXPECT_EQ(Canvas::RootCanvasOf(graphic), &second);
}

}  // namespace
}  // namespace engine
