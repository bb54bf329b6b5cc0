/*
 * Shows two elements that differ in the rebuilder component and compares how often each is laid
 * out horizontally. Passes that both elements get cancel out in the difference, so what remains is
 * the work the rebuilder adds.
 */
#include <gtest/gtest.h>

#include "engine/ui/ILayoutController.h"
#include "tests/viewsystem/support/ElementWorld.h"
#include "tests/viewsystem/support/HookedElement.h"
#include "viewsystem/ViewSystemLayoutRebuilder.h"

namespace vs {
namespace {

using tests::ElementWith;

// Counts the horizontal layout passes over its object.
class LayoutPassCounter : public engine::Component, public engine::ILayoutController {
 public:
  void SetLayoutHorizontal() override { ++passes; }
  void SetLayoutVertical() override {}
  int passes = 0;
};

TEST(ViewSystemLayoutRebuilderTest, RebuildsTheLayoutOnceInTheFrameAfterTheShowStarts) {
  ElementWorld w;
  ViewElement& rebuilt = ElementWith<ViewSystemLayoutRebuilder, LayoutPassCounter>("Rebuilt");
  ViewElement& plain = ElementWith<LayoutPassCounter>("Plain");
  rebuilt.ChangePage(true, &w.pageRoot->transform());
  plain.ChangePage(true, &w.pageRoot->transform());
  auto extraPasses = [&] {
    return rebuilt.GetComponent<LayoutPassCounter>()->passes -
           plain.GetComponent<LayoutPassCounter>()->passes;
  };
  // Showing the element adds no pass by itself; the extra one comes with the next frame, and three
  // further frames add none.
  EXPECT_EQ(extraPasses(), 0);
  w.Frames(1);
  EXPECT_EQ(extraPasses(), 1);
  w.Frames(3);
  EXPECT_EQ(extraPasses(), 1);
}

}  // namespace
}  // namespace vs
