/*
 * Places page roots on a simulated screen and checks how far SafePadding pulls their rects in from
 * the edges. SetPaddingValue recomputes at once from the safe area's insets, the per-edge modes
 * and weights, and the flip flag; enabling the component recomputes at the end of the frame. The
 * last tests cover CreatePageTransform, which returns the existing root for a name or makes one.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "tests/viewsystem/support/ViewModelWorld.h"
#include "viewsystem/PageRootWrapper.h"
#include "viewsystem/SafePadding.h"

namespace vs {
namespace {

// A root drawing layer of 1125 x 2436 units on a screen of as many pixels.
class SafePaddingTest : public ::testing::Test {
 protected:
  SafePaddingTest() {
    engine::Screen::SetResolution(1125, 2436);
    // Insets: 102 at the bottom and 2436 - 102 - 2202 = 132 at the top, none at the sides.
    engine::Screen::SetSafeArea({0, 102, 1125, 2202});
    engine::SceneObject& root = engine::SceneObject::Create("Canvas");
    root.AddComponent<engine::RectTransform>();
    // The reference size equals the resolution, so one canvas unit is one pixel and the insets
    // carry over unscaled.
    root.AddComponent<engine::Canvas>().scaler().SetReferenceResolution({1125, 2436});
    canvasRoot = &root.transform();
    w.Frames();
  }

  SafePadding& Root(const char* name) {
    return *ViewSystemUtilitys::CreatePageTransform(name, *canvasRoot, 0).safePadding;
  }
  static engine::RectTransform& Rect(SafePadding& padding) {
    // Casting to a reference throws std::bad_cast if the root has no RectTransform, instead of
    // giving null.
    return dynamic_cast<engine::RectTransform&>(padding.transform());
  }

  ViewModelWorld w;
  engine::Transform* canvasRoot = nullptr;
};

TEST_F(SafePaddingTest, PaddingKeepsTheRectInsideTheSafeArea) {
  struct Case {
    const char* name;
    PerEdgeValues edges;
    bool flip;
    engine::Vector2 sizeDelta;
    engine::Vector2 anchoredPosition;
  };
  PerEdgeValues topAndBottom;
  topAndBottom.top = topAndBottom.bottom = EdgeEvaluationMode::On;
  PerEdgeValues halfTop = topAndBottom;
  halfTop.influenceTop = 0.5f;
  PerEdgeValues overall = topAndBottom;
  overall.influence = 0.0f;
  // The rect is stretched over its parent, so sizeDelta.y is -(top + bottom) and
  // anchoredPosition.y is (bottom - top) / 2. Full weights: -(132 + 102) = -234 and (102 - 132) /
  // 2 = -15. Half top: -(66 + 102) = -168 and (102 - 66) / 2 = 18.
  const Case cases[] = {
      {"weights 1", topAndBottom, false, {0, -234}, {0, -15}},
      {"half top", halfTop, false, {0, -168}, {0, 18}},
      {"overall 0", overall, false, {0, 0}, {0, 0}},
      {"nothing on", PerEdgeValues{}, false, {0, 0}, {0, 0}},
      // Flipped: the bottom takes the top's 132 and the top gets none.
      {"flipped", topAndBottom, true, {0, -132}, {0, 66}},
  };
  for (const Case& c : cases) {
    // Each case needs a name of its own, as a repeated name would return the root of an earlier
    // case.
    SafePadding& padding = Root(c.name);
    padding.flipPadding = c.flip;
    padding.SetPaddingValue(c.edges);
    engine::RectTransform& rect = Rect(padding);
    EXPECT_EQ(rect.anchorMin(), engine::Vector2(0, 0)) << c.name;
    EXPECT_EQ(rect.anchorMax(), engine::Vector2(1, 1)) << c.name;
    EXPECT_NEAR(rect.sizeDelta().x, c.sizeDelta.x, 1e-3f) << c.name;
    EXPECT_NEAR(rect.sizeDelta().y, c.sizeDelta.y, 1e-3f) << c.name;
    EXPECT_NEAR(rect.anchoredPosition().x, c.anchoredPosition.x, 1e-3f) << c.name;
    EXPECT_NEAR(rect.anchoredPosition().y, c.anchoredPosition.y, 1e-3f) << c.name;
  }
}

TEST_F(SafePaddingTest, FlippedRightEdgeBecomesTheLeftPadding) {
  engine::Screen::SetResolution(2000, 1000);
  engine::Screen::SetSafeArea({0, 0, 1900, 1000});
  dynamic_cast<engine::Canvas&>(*canvasRoot->sceneObject().GetComponent<engine::Canvas>())
      .scaler()
      .SetReferenceResolution({2000, 1000});
  w.Frames();
  SafePadding& padding = Root("flip right");
  padding.flipPadding = true;
  PerEdgeValues right;
  // The safe area ends 2000 - 1900 = 100 short of the right edge. Flipped, that becomes left
  // padding: the rect is 100 narrower and its centre moves right by 100 / 2 = 50.
  right.right = EdgeEvaluationMode::On;
  padding.SetPaddingValue(right);
  EXPECT_NEAR(Rect(padding).sizeDelta().x, -100.0f, 1e-3f);
  EXPECT_NEAR(Rect(padding).anchoredPosition().x, 50.0f, 1e-3f);
}

TEST_F(SafePaddingTest, RecomputesAtTheEndOfTheFrameItIsEnabledIn) {
  SafePadding& padding = Root("delayed");
  PerEdgeValues topAndBottom;
  topAndBottom.top = topAndBottom.bottom = EdgeEvaluationMode::On;
  padding.portraitOrDefaultPaddings = topAndBottom;
  // Assigning the field does not recompute; switching the object off and on enables the component
  // again, which does, but later in the frame.
  padding.sceneObject().SetActive(false);
  padding.sceneObject().SetActive(true);
  EXPECT_NEAR(Rect(padding).sizeDelta().y, 0.0f, 1e-3f);
  w.Frames();
  EXPECT_NEAR(Rect(padding).sizeDelta().y, -234.0f, 1e-3f);
}

TEST_F(SafePaddingTest, DisabledPaddingDoesNotRecompute) {
  SafePadding& padding = Root("disabled");
  padding.SetEnabled(false);
  PerEdgeValues top;
  top.top = EdgeEvaluationMode::On;
  // On an enabled component this call would change the rect at once, so a height still at 0 shows
  // that the disabled one skipped it.
  padding.SetPaddingValue(top);
  EXPECT_NEAR(Rect(padding).sizeDelta().y, 0.0f, 1e-3f);
}

TEST(PageRootWrapperTest, SecondCallWithTheSameNameReturnsTheSameRootReSorted) {
  ViewModelWorld w;
  engine::SceneObject& root = engine::SceneObject::Create("Canvas");
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Canvas>();
  const auto first = ViewSystemUtilitys::CreatePageTransform("Page_Cover", root.transform(), 3);
  EXPECT_EQ(first.canvas->sortingOrder(), 3);
  EXPECT_TRUE(first.canvas->overrideSorting());
  EXPECT_EQ(first.rectTransform->sceneObject().name(), "Page_Cover");
  EXPECT_EQ(first.rectTransform->sceneObject().transform().parent(), &root.transform());
  EXPECT_NE(first.raycaster.get(), nullptr);
  // Order 8 shows up in first as well, because both results refer to the same canvas.
  const auto second = ViewSystemUtilitys::CreatePageTransform("Page_Cover", root.transform(), 8);
  EXPECT_EQ(second.rectTransform, first.rectTransform);
  EXPECT_EQ(first.canvas->sortingOrder(), 8);
}

TEST(PageRootWrapperTest, RootWhoseObjectsAreGoneIsMadeAgain) {
  engine::Ref<engine::RectTransform> old;
  {
    ViewModelWorld w;
    engine::SceneObject& root = engine::SceneObject::Create("Canvas");
    root.AddComponent<engine::RectTransform>();
    old = ViewSystemUtilitys::CreatePageTransform("Page_Gone", root.transform(), 0).rectTransform;
    ASSERT_TRUE(old);
  }
  // The first world is gone here, and its objects with it. The request below repeats the name but
  // must get a fresh root under the new parent.
  ViewModelWorld w;
  engine::SceneObject& root = engine::SceneObject::Create("Canvas");
  root.AddComponent<engine::RectTransform>();
  const auto again = ViewSystemUtilitys::CreatePageTransform("Page_Gone", root.transform(), 0);
  ASSERT_TRUE(again);
  EXPECT_EQ(again.rectTransform->transform().parent(), &root.transform());
}

}  // namespace
}  // namespace vs
