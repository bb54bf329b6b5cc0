/*
 * Writes raw values straight into the waiting-time field and checks that the getter clamps them to
 * 0..1, with NaN, which no comparison can order, read as 1.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "viewsystem/ViewSystemBaseSetting.h"

namespace vs {
namespace {

TEST(ViewSystemBaseSettingTest, MaxWaitingTimeIsClampedToOneSecond) {
  ViewSystemBaseSetting setting;
  const std::pair<float, float> cases[] = {
      {1.5f, 1.0f}, {-2.0f, 0.0f}, {0.3f, 0.3f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
  for (auto [raw, expected] : cases) {
    setting._maxWaitingTime = raw;
    EXPECT_FLOAT_EQ(setting.MaxWaitingTime(), expected) << raw;
  }
}

}  // namespace
}  // namespace vs
