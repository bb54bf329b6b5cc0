/*
 * Builds small trees of rectangles, lets layout run and compares where the children end up. Layout
 * runs either at once through RebuildNow or as part of a world step, and children are measured
 * from the parent's top left corner so that expected numbers read like the padding. Two helper
 * components count the calls they get and can destroy their own object in the middle of one, which
 * checks that notices and passes still reach the others.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/IRectSizeListener.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiLayout.h"
#include "tests/engine/ui/UiTestObjects.h"

namespace engine {
namespace {

using test::MakeRect;

// A child's rectangle measured from its parent's left and top edges: x, y (down), width, height.
struct Placed {
  float left, top, width, height;
};

// Corners 0, 1 and 2 are read as bottom left, top left and top right. World corners are set
// against the parent's local rectangle, so the result holds only while the parent is unscaled and
// unrotated with its pivot at the world origin.
Placed PlacedIn(const RectTransform& parent, const RectTransform& child) {
  const auto corners = child.GetWorldCorners();
  const Rect area = parent.rect();
  return {corners[0].x - area.xMin(), area.yMax() - corners[1].y, corners[2].x - corners[0].x,
          corners[1].y - corners[0].y};
}

void ExpectPlaced(const Placed& actual, const Placed& expected) {
  EXPECT_NEAR(actual.left, expected.left, 1e-3f);
  EXPECT_NEAR(actual.top, expected.top, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class SizeListener : public Component, public IRectSizeListener {
 public:
  void OnRectSizeChanged() override {
    ++calls;
    // The count comes first because nothing of this component may be touched once its object is
    // destroyed.
    if (destroyHost) DestroyNow(sceneObject());
  }
  int calls = 0;
  bool destroyHost = false;
};

// A layout controller that counts its passes and may destroy its own object in the first.
class PassCounter : public Component, public ILayoutController {
 public:
  void SetLayoutHorizontal() override {
    ++horizontal;
    if (destroyHost) DestroyNow(sceneObject());
  }
  void SetLayoutVertical() override { ++vertical; }
  int horizontal = 0;
  int vertical = 0;
  bool destroyHost = false;
};

// A value of -1 means not set, the same default a LayoutElement reports.
struct ChildSpec {
  Vector2 size;  // its own size (used when the group does not control it)
  float minSize = -1, preferred = -1, flexible = -1;  // on the group's main axis
};

struct GroupCase {
  const char* name;
  bool vertical;
  bool control, expand;
  TextAnchor alignment;
  std::vector<ChildSpec> children;
  std::vector<Placed> expected;
};

class LayoutGroupTest : public ::testing::Test {
 protected:
  World world;
};

// With sizes kept, alignment moves the block of children as a whole. The centred column is 40 + 10
// + 30 = 80 high, so it starts at 5 + (180 - 80) / 2 = 55, and its 50 wide child at 10 + (270 -
// 50) / 2 = 120. The lower right row is 50 + 10 + 60 = 120 wide and starts at 10 + 270 - 120 =
// 160.
TEST_F(LayoutGroupTest, GroupsPlaceChildrenByPaddingSpacingAlignmentAndControl) {
  // Every group is 300 x 200 with padding left 10, right 20, top 5, bottom 15 and spacing 10:
  // inner 270 x 180 starting at (10, 5).
  const GroupCase cases[] = {
      {"column, upper left, sizes kept",
       true,
       false,
       false,
       TextAnchor::UpperLeft,
       {{{50, 40}}, {{60, 30}}},
       {{10, 5, 50, 40}, {10, 55, 60, 30}}},
      {"column, centred, sizes kept",
       true,
       false,
       false,
       TextAnchor::MiddleCenter,
       {{{50, 40}}, {{60, 30}}},
       {{120, 55, 50, 40}, {115, 105, 60, 30}}},
      {"row, lower right, sizes kept",
       false,
       false,
       false,
       TextAnchor::LowerRight,
       {{{50, 40}}, {{60, 30}}},
       {{160, 145, 50, 40}, {220, 155, 60, 30}}},
      {"row, force expand without control spreads the slots, sizes kept",
       false,
       false,
       true,
       TextAnchor::UpperLeft,
       {{{50, 40}}, {{60, 30}}},
       {{10, 5, 50, 40}, {145, 5, 60, 30}}},
      {"row, control and expand share the width",
       false,
       true,
       true,
       TextAnchor::UpperLeft,
       {{{0, 0}}, {{0, 0}}, {{0, 0}}},
       {{10, 5, 83.333f, 180}, {103.333f, 5, 83.333f, 180}, {196.667f, 5, 83.333f, 180}}},
      {"row, control: preferred sizes, spare to the flexible child",
       false,
       true,
       false,
       TextAnchor::UpperLeft,
       {{{0, 0}, -1, 50, -1}, {{0, 0}, -1, 100, 1}},
       {{10, 5, 50, 0}, {70, 5, 210, 0}}},
      {"row, control: short of space shrinks towards min",
       false,
       true,
       false,
       TextAnchor::UpperLeft,
       {{{0, 0}, 100, 200, -1}, {{0, 0}, 50, 150, -1}},
       {{10, 5, 155, 0}, {175, 5, 105, 0}}},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& root = MakeRect("Group");
    root.SetSizeDelta({300, 200});
    LayoutGroup& group =
        c.vertical
            ? static_cast<LayoutGroup&>(root.sceneObject().AddComponent<VerticalLayoutGroup>())
            : root.sceneObject().AddComponent<HorizontalLayoutGroup>();
    group.SetPadding({10, 20, 5, 15});
    group.SetSpacing(10);
    group.SetChildAlignment(c.alignment);
    // With control, two children share 270 - 10 = 260. Preferred widths 50 and 100 leave 110,
    // which goes to the flexible child: 100 + 110 = 210. Preferred widths 200 and 150 do not fit,
    // so the 110 left above the minimums 100 and 50 covers 55% of the 200 wanted, and each child
    // gets 55 more than its minimum: 155 and 105.
    group.SetChildControlWidth(c.control);
    group.SetChildControlHeight(c.control);
    // Expanding without control widens the slots, not the children: the spare 270 - 120 = 150
    // gives each slot 75, so the second child starts at 10 + 50 + 75 + 10 = 145. With control as
    // well, three children get (270 - 20) / 3 = 83.333 each.
    group.SetChildForceExpandWidth(c.expand);
    group.SetChildForceExpandHeight(c.expand);
    std::vector<RectTransform*> children;
    for (const ChildSpec& spec : c.children) {
      RectTransform& child = MakeRect("Child", &root);
      child.SetSizeDelta(spec.size);
      auto& element = child.sceneObject().AddComponent<LayoutElement>();
      // Only the main axis gets values. Across it a controlled child has no preferred size, which
      // is why the controlled rows without expansion expect a height of 0.
      if (c.vertical) {
        element.SetMinHeight(spec.minSize);
        element.SetPreferredHeight(spec.preferred);
        element.SetFlexibleHeight(spec.flexible);
      } else {
        element.SetMinWidth(spec.minSize);
        element.SetPreferredWidth(spec.preferred);
        element.SetFlexibleWidth(spec.flexible);
      }
      children.push_back(&child);
    }
    UiLayout::RebuildNow(root);
    for (std::size_t i = 0; i < children.size(); ++i) {
      SCOPED_TRACE(i);
      ExpectPlaced(PlacedIn(root, *children[i]), c.expected[i]);
    }
    DestroyNow(root.sceneObject());
  }
}

TEST_F(LayoutGroupTest, NonFiniteOptionsAreRefused) {
  RectTransform& root = MakeRect("Group");
  auto& group = root.sceneObject().AddComponent<HorizontalLayoutGroup>();
  auto& element = root.sceneObject().AddComponent<LayoutElement>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_THROW(group.SetSpacing(nan), ArgumentError);
  EXPECT_THROW(group.SetPadding({0, inf, 0, 0}), ArgumentError);
  EXPECT_THROW(element.SetPreferredWidth(inf), ArgumentError);
  EXPECT_THROW(element.SetFlexibleHeight(nan), ArgumentError);
  EXPECT_FLOAT_EQ(group.spacing(), 0);
  EXPECT_EQ(group.padding(), RectOffset{});
  EXPECT_FLOAT_EQ(element.preferredWidth(), -1);
}

// Hiding First moves Second from 50 to 0. Showing First again but ignored keeps Second at 0, and
// Third follows at 50, right below it.
TEST_F(LayoutGroupTest, FrameLayoutFollowsAddedHiddenAndIgnoredChildren) {
  RectTransform& root = MakeRect("Column");
  root.SetSizeDelta({100, 300});
  root.sceneObject().AddComponent<VerticalLayoutGroup>().SetChildForceExpandHeight(false);
  RectTransform& first = MakeRect("First", &root);
  first.SetSizeDelta({100, 50});
  RectTransform& second = MakeRect("Second", &root);
  second.SetSizeDelta({100, 50});
  world.Step(0.02f);
  EXPECT_NEAR(PlacedIn(root, second).top, 50, 1e-3f);

  first.sceneObject().SetActive(false);
  world.Step(0.02f);
  EXPECT_NEAR(PlacedIn(root, second).top, 0, 1e-3f);

  first.sceneObject().SetActive(true);
  first.sceneObject().AddComponent<LayoutElement>().SetIgnoreLayout(true);
  RectTransform& third = MakeRect("Third", &root);
  third.SetSizeDelta({100, 20});
  world.Step(0.02f);
  EXPECT_NEAR(PlacedIn(root, second).top, 0, 1e-3f);
  EXPECT_NEAR(PlacedIn(root, third).top, 50, 1e-3f);
}

// The inner group reports its child's 70 plus padding 5 + 5 = 80 as its preferred width, which the
// outer group then gives it because it controls widths without expanding them.
TEST_F(LayoutGroupTest, NestedGroupsReportTheirChildrensSize) {
  RectTransform& outer = MakeRect("Outer");
  outer.SetSizeDelta({400, 100});
  auto& row = outer.sceneObject().AddComponent<HorizontalLayoutGroup>();
  row.SetChildControlWidth(true);
  row.SetChildForceExpandWidth(false);
  RectTransform& inner = MakeRect("Inner", &outer);
  auto& column = inner.sceneObject().AddComponent<VerticalLayoutGroup>();
  column.SetPadding({5, 5, 0, 0});
  RectTransform& leaf = MakeRect("Leaf", &inner);
  leaf.SetSizeDelta({70, 10});
  EXPECT_FLOAT_EQ(column.GetLayoutSizes(RectAxis::Horizontal).preferred, 80);
  UiLayout::RebuildNow(outer);
  EXPECT_NEAR(inner.rect().width, 80, 1e-3f);
}

TEST_F(LayoutGroupTest, SizeNoticesComeOnceInTheLayoutPhase) {
  RectTransform& rect = MakeRect("Rect");
  auto& listener = rect.sceneObject().AddComponent<SizeListener>();
  RectTransform& child = MakeRect("Stretched", &rect);
  child.SetAnchorMin({0, 0});
  child.SetAnchorMax({1, 1});
  auto& childListener = child.sceneObject().AddComponent<SizeListener>();
  childListener.destroyHost = true;
  world.Step(0.02f);
  // The first step may send notices for the initial size, so later counts are measured from here.
  const int settled = listener.calls;
  // Two size changes before one step make a single notice, and the move adds none as it leaves the
  // size alone.
  rect.SetSizeDelta({10, 10});
  rect.SetSizeDelta({20, 20});
  rect.SetAnchoredPosition({5, 5});
  EXPECT_EQ(listener.calls, settled);
  world.Step(0.02f);
  EXPECT_EQ(listener.calls, settled + 1);
  EXPECT_EQ(rect.childCount(), 0);  // the stretched child was told too, and destroyed itself
  world.Step(0.02f);
  EXPECT_EQ(listener.calls, settled + 1);
}

TEST_F(LayoutGroupTest, ControllerDestroyingItsHostMidPassLeavesTheOthersRunning) {
  RectTransform& root = MakeRect("Root");
  auto& rootCounter = root.sceneObject().AddComponent<PassCounter>();
  auto& doomed = MakeRect("Doomed", &root).sceneObject().AddComponent<PassCounter>();
  doomed.destroyHost = true;
  auto& after = MakeRect("After", &root).sceneObject().AddComponent<PassCounter>();
  // The doomed reference dangles after this call, so only the two survivors are read. Both must
  // have had each pass once, although the object between them vanished in the horizontal one.
  UiLayout::RebuildNow(root);
  EXPECT_EQ(rootCounter.horizontal, 1);
  EXPECT_EQ(after.horizontal, 1);
  EXPECT_EQ(rootCounter.vertical, 1);
  EXPECT_EQ(after.vertical, 1);
  EXPECT_EQ(root.childCount(), 1);
}

}  // namespace
}  // namespace engine
