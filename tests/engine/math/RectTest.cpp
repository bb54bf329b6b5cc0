/*
 * Checks a rectangle built from x, y, width and height: its derived edges, point containment and
 * overlap. The tables centre on a 10 by 10 square at the origin, where the edge cases are easy to
 * read.
 */
#include <gtest/gtest.h>

#include "engine/math/Rect.h"

namespace engine {
namespace {

TEST(Rect, EdgesAndCenterFollowPositionAndSize) {
  const Rect rect{10, 20, 30, 40};
  EXPECT_EQ(rect.xMax(), 40.0f);
  EXPECT_EQ(rect.yMax(), 60.0f);
  EXPECT_EQ(rect.center(), Vector2(25, 40));
  // MinMaxRect takes the opposite edges rather than a size, so 40 and 60 here stand for width 30
  // and height 40.
  EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), rect);
}

// Leaving out the maximum edges means that a point on the border between two adjoining rects
// belongs to just one of them.
TEST(Rect, ContainsIncludesMinimumEdgesOnly) {
  const Rect rect{0, 0, 10, 10};
  struct Case {
    Vector2 point;
    bool inside;
  };
  const Case cases[] = {
      {{5, 5}, true},   {{0, 0}, true},     {{10, 5}, false},     {{5, 10}, false},
      {{-1, 5}, false}, {{9.99f, 0}, true}, {{5, -0.01f}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
  }
}

TEST(Rect, OverlapsNeedsSharedArea) {
  const Rect rect{0, 0, 10, 10};
  struct Case {
    Rect other;
    bool overlaps;
  };
  const Case cases[] = {
      {{5, 5, 10, 10}, true}, {{2, 2, 1, 1}, true},    {{-5, -5, 30, 30}, true},
      {{10, 0, 5, 5}, false}, {{0, -5, 10, 5}, false}, {{20, 20, 1, 1}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rect.Overlaps(c.other), c.overlaps) << c.other.x << ", " << c.other.y;
    // Swapping the operands checks that overlap is symmetric, including for containment and
    // touching edges.
    EXPECT_EQ(c.other.Overlaps(rect), c.overlaps) << c.other.x << ", " << c.other.y;
  }
}

}  // namespace
}  // namespace engine
