/*
 * Checks how a rect's corner offsets follow from its size, position and pivot, and back. Moving
 * one corner leaves the opposite one in place, so size and position have to change together.
 */
#include <gtest/gtest.h>

#include "viewsystem/ViewSystemRectData.h"

namespace vs {
namespace {

TEST(ViewSystemRectDataTest, SettingOffsetsMovesSizeAndPosition) {
  ViewSystemRectData data;
  EXPECT_EQ(data.offsetMin(), engine::Vector2(-50, -50));
  EXPECT_EQ(data.offsetMax(), engine::Vector2(50, 50));
  data.SetOffsetMin({-50, -50});
  EXPECT_EQ(data.sizeDelta, engine::Vector2(100, 100));
  EXPECT_EQ(data.anchoredPosition, engine::Vector3(0, 0, 0));
  // Here d = (-10, 0): the size shrinks by d, from 100 to 110, and the position moves by d x (1 -
  // pivot) = -5.
  data.SetOffsetMin({-60, -50});
  EXPECT_EQ(data.sizeDelta, engine::Vector2(110, 100));
  EXPECT_EQ(data.anchoredPosition, engine::Vector3(-5, 0, 0));

  ViewSystemRectData top;
  // This pivot puts the default rect at offsets (0, -100) to (100, 0).
  top.pivot = {0, 1};
  top.anchoredPosition.z = 7;
  top.SetOffsetMax({120, 20});
  // d = (20, 20): the size grows by d, the position moves by d x pivot.
  EXPECT_EQ(top.sizeDelta, engine::Vector2(120, 120));
  EXPECT_EQ(top.anchoredPosition, engine::Vector3(0, 20, 7));
  EXPECT_EQ(top.offsetMax(), engine::Vector2(120, 20));
}

TEST(ViewSystemRectDataTest, AnchoredPosition2DKeepsZ) {
  ViewSystemRectData data;
  data.anchoredPosition = {1, 2, 3};
  data.SetAnchoredPosition2D({4, 5});
  EXPECT_EQ(data.anchoredPosition, engine::Vector3(4, 5, 3));
  EXPECT_EQ(data.anchoredPosition2D(), engine::Vector2(4, 5));
}

}  // namespace
}  // namespace vs
