/*
 * Builds small UI trees, collects them into a draw list and checks the triangles' order, colour,
 * alpha and pixel position. Layers are drawn in sort order and the objects of a layer in hierarchy
 * order, with group alpha and mesh effects applied. A fixture has one list, which each Collect
 * fills anew, so a reference kept from an earlier call shows the newest result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IUiDrawable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalMirror.h"
#include "tests/engine/ui/UiTestObjects.h"

namespace engine {
namespace {

using test::MakeCanvas;
using test::MakeGraphic;
using test::MakeRect;

// Half the reference size, so one unit is half a pixel and the centre is (270, 480).
constexpr Vector2 kScreen{540, 960};

// The colour of each triangle's first vertex, in draw order.
std::vector<Color> TriangleColours(const UiDrawList& list) {
  std::vector<Color> colours;
  // Three indices make a triangle, so a quad adds its colour twice.
  for (std::size_t i = 0; i < list.indices().size(); i += 3) {
    colours.push_back(list.vertices()[list.indices()[i]].color);
  }
  return colours;
}

Rect Bounds(const UiDrawList& list) {
  // Starts from the first vertex, since starting from zero would pull the origin into the box. The
  // list must not be empty, as front() would then be undefined.
  Vector2 lo = list.vertices().front().position, hi = lo;
  for (const UiVertex& v : list.vertices()) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// Draws a white quad over its object's rectangle; optionally destroys its host while drawing.
class QuadDrawer : public Component, public IUiDrawable {
 public:
  void AppendUiDraw(UiDrawContext& context) override {
    ++calls;
    // The group alpha comes through the context, and the drawable has to put it into its vertices
    // itself.
    const Color c{1, 1, 0, context.alpha()};
    const UiVertex v[3] = {{context.ToScreen({0, 0, 0}), c, {}},
                           {context.ToScreen({10, 0, 0}), c, {}},
                           {context.ToScreen({0, 10, 0}), c, {}}};
    const std::uint32_t indices[3] = {0, 1, 2};
    context.AddTriangles(nullptr, v, 3, indices, 3);
    if (destroyHost) DestroyNow(sceneObject());
    if (moveTo != nullptr) transform().SetParent(moveTo, false);
  }
  int calls = 0;
  bool destroyHost = false;
  Transform* moveTo = nullptr;
};

class CollectUiDrawListTest : public ::testing::Test {
 protected:
  const UiDrawList& Collect() {
    // No test runs Layout before this, so the pass has to bring the rectangles up to date itself.
    CollectUiDrawList(world, kScreen, list);
    return list;
  }

  World world;
  UiDrawList list;
};

TEST_F(CollectUiDrawListTest, LayersDrawBySortOrderThenHierarchyInScreenPixels) {
  Canvas& a = MakeCanvas("A");
  a.SetSortingOrder(1);
  MakeGraphic("Red", a.rectTransform(), {0, 0}, {100, 100}).SetColor(Color::red());
  Canvas& b = MakeCanvas("B");
  MakeGraphic("Blue", b.rectTransform(), {0, 0}, {100, 100}).SetColor(Color::blue());
  Canvas& over = MakeCanvas("Over", &b.rectTransform());
  over.SetOverrideSorting(true);
  over.SetSortingOrder(2);
  MakeGraphic("Green", over.rectTransform(), {0, 0}, {100, 100}).SetColor(Color::green());
  MakeGraphic("Cyan", b.rectTransform(), {0, 0}, {100, 100}).SetColor(Color::cyan());

  // B has order 0, A has 1 and Over has 2. Over comes between Blue and Cyan in the hierarchy but
  // overrides its sorting, so it is left out of B's turn and drawn last.
  const UiDrawList& drawn = Collect();
  const std::vector<Color> expected = {Color::blue(),  Color::blue(), Color::cyan(),
                                       Color::cyan(),  Color::red(),  Color::red(),
                                       Color::green(), Color::green()};
  EXPECT_EQ(TriangleColours(drawn), expected);
  // 100 reference units at half scale, centred on the screen.
  const Rect bounds = Bounds(drawn);
  EXPECT_NEAR(bounds.xMin(), 245, 1e-3f);
  EXPECT_NEAR(bounds.yMin(), 455, 1e-3f);
  EXPECT_NEAR(bounds.width, 50, 1e-3f);
  EXPECT_NEAR(bounds.height, 50, 1e-3f);
}

TEST_F(CollectUiDrawListTest, GroupAlphaScalesVerticesAndZeroDrawsNothing) {
  Canvas& faded = MakeCanvas("Faded");
  auto& group = faded.sceneObject().AddComponent<CanvasGroup>();
  RectTransform& panel = MakeRect("Panel", &faded.rectTransform());
  auto& inner = panel.sceneObject().AddComponent<CanvasGroup>();
  inner.SetAlpha(0.5f);
  MakeGraphic("Half", panel, {0, 0}, {10, 10}).SetColor({1, 1, 1, 0.8f});
  panel.sceneObject().AddComponent<QuadDrawer>();
  Canvas& other = MakeCanvas("Other");
  MakeGraphic("Solid", other.rectTransform(), {0, 0}, {10, 10});

  const UiDrawList& drawn = Collect();
  // One triangle from the drawer and two from each of the two graphics.
  ASSERT_EQ(TriangleColours(drawn).size(), 5u);
  // The panel's own drawable first, then its child graphic.
  EXPECT_NEAR(TriangleColours(drawn)[0].a, 0.5f, 1e-6f);
  // The graphic's own alpha times the panel group's: 0.8 * 0.5.
  EXPECT_NEAR(TriangleColours(drawn)[1].a, 0.4f, 1e-6f);

  group.SetAlpha(0.0f);
  const std::vector<Color> onlyOther = TriangleColours(Collect());
  EXPECT_EQ(onlyOther, (std::vector<Color>{Color::white(), Color::white()}));
  // Still 1 from the first pass: at zero alpha the drawable isn't even called.
  EXPECT_EQ(panel.sceneObject().GetComponent<QuadDrawer>()->calls, 1);

  // A group that ignores its parents shows under a faded one, at its own alpha.
  inner.SetIgnoreParentGroups(true);
  // The outer group is still at 0, so its alpha alone can't rule out a whole branch: a group
  // further down may ignore it.
  const std::vector<Color> ignoring = TriangleColours(Collect());
  ASSERT_EQ(ignoring.size(), 5u);
  EXPECT_NEAR(ignoring[1].a, 0.4f, 1e-6f);
}

TEST_F(CollectUiDrawListTest, ShadowDrawsAnOffsetCopyBehindAndMirrorFlips) {
  Canvas& canvas = MakeCanvas("Canvas");
  Graphic& graphic = MakeGraphic("Label", canvas.rectTransform(), {0, 0}, {100, 40});
  graphic.SetColor({1, 1, 1, 0.5f});
  auto& shadow = graphic.sceneObject().AddComponent<Shadow>();
  shadow.SetEffectDistance({4, -6});
  shadow.SetEffectColor({0, 0, 0, 1});

  const UiDrawList& drawn = Collect();
  const std::vector<Color> colours = TriangleColours(drawn);
  ASSERT_EQ(colours.size(), 4u);
  // The shadow comes first, so it lies behind. Its alpha is multiplied by the graphic's, 1 * 0.5,
  // so both fade together.
  EXPECT_EQ(colours[0], (Color{0, 0, 0, 0.5f}));
  EXPECT_EQ(colours[3], (Color{1, 1, 1, 0.5f}));
  const Rect bounds = Bounds(drawn);
  EXPECT_NEAR(bounds.width, 52, 1e-3f);  // 50 pixels plus the 2-pixel offset at half scale
  // The graphic is 20 pixels high, so its lower edge is 480 - 10 = 470, and the offset of -6 units
  // puts the shadow 3 pixels lower.
  EXPECT_NEAR(bounds.yMin(), 470 - 3, 1e-3f);

  shadow.SetEnabled(false);
  auto& mirror = graphic.sceneObject().AddComponent<VerticalMirror>();
  // Refers to the same list as the earlier result, whose colours and bounds were copied out before
  // this call.
  const UiDrawList& flipped = Collect();
  ASSERT_EQ(flipped.vertices().size(), 4u);
  // The first vertex was the lower left; mirrored it is the upper left.
  EXPECT_NEAR(flipped.vertices()[0].position.y, 490, 1e-3f);
  // Switching the effect off has to change the mesh back, or the vertex would stay at 490.
  mirror.SetEnabled(false);
  EXPECT_NEAR(Collect().vertices()[0].position.y, 470, 1e-3f);
}

TEST_F(CollectUiDrawListTest, MeshFollowsRectangleAndColourChanges) {
  Canvas& canvas = MakeCanvas("Canvas");
  Graphic& graphic = MakeGraphic("Box", canvas.rectTransform(), {0, 0}, {100, 100});
  EXPECT_NEAR(Bounds(Collect()).width, 50, 1e-3f);
  graphic.rectTransform().SetSizeDelta({200, 100});
  graphic.SetColor(Color::red());
  // Nothing asks for a rebuild after the two changes, so the pass has to notice them itself: 200
  // units now give 100 pixels.
  const UiDrawList& drawn = Collect();
  EXPECT_NEAR(Bounds(drawn).width, 100, 1e-3f);
  EXPECT_EQ(drawn.vertices()[0].color, Color::red());
}

TEST_F(CollectUiDrawListTest, DrawableDestroyingItsHostMidPassLeavesTheRestDrawn) {
  Canvas& canvas = MakeCanvas("Canvas");
  auto& doomed =
      MakeRect("Doomed", &canvas.rectTransform()).sceneObject().AddComponent<QuadDrawer>();
  doomed.destroyHost = true;
  MakeGraphic("After", canvas.rectTransform(), {0, 0}, {10, 10}).SetColor(Color::red());

  const std::vector<Color> colours = TriangleColours(Collect());
  // One triangle from the drawer, added before it destroyed its host, and two from the graphic
  // after it. The drawer's reference must not be used from here on.
  ASSERT_EQ(colours.size(), 3u);
  EXPECT_EQ(colours[2], Color::red());
  EXPECT_EQ(canvas.rectTransform().childCount(), 1);
  EXPECT_EQ(TriangleColours(Collect()).size(), 2u);
}

TEST_F(CollectUiDrawListTest, DrawableMovingItsHostMidPassLeavesItsSiblingsDrawn) {
  Canvas& canvas = MakeCanvas("Canvas");
  Canvas& later = MakeCanvas("Later");
  later.SetSortingOrder(1);
  auto& mover = MakeRect("Mover", &canvas.rectTransform()).sceneObject().AddComponent<QuadDrawer>();
  // The new parent belongs to a layer drawn after this one, so the host leaves the child list
  // during the pass and may be met again later in it.
  mover.moveTo = &later.rectTransform();
  MakeGraphic("Next", canvas.rectTransform(), {0, 0}, {10, 10}).SetColor(Color::red());
  MakeGraphic("Last", canvas.rectTransform(), {0, 0}, {10, 10}).SetColor(Color::blue());

  const std::vector<Color> colours = TriangleColours(Collect());
  // The drawer gives one triangle, then come two red and two blue, and a second visit in the later
  // layer would add more. If the move made the pass skip a sibling, index 1 would be blue instead
  // of red.
  ASSERT_GE(colours.size(), 5u);
  EXPECT_EQ(colours[1], Color::red());
  EXPECT_EQ(colours[3], Color::blue());
}

}  // namespace
}  // namespace engine
