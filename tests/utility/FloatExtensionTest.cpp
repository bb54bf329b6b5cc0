#include <gtest/gtest.h>

#include "utility/FloatExtension.h"

namespace {

TEST(FloatExtension, RemapIsLinearAndUnclamped) {
  struct Case {
    float value, from1, to1, from2, to2, expected;
  };
  const Case cases[] = {
      {5, 0, 10, 0, 100, 50},    // inside
      {15, 0, 10, 0, 100, 150},  // beyond the end, not clamped
      {-5, 0, 10, 0, 100, -50},  // before the start
      {2, 0, 10, 10, 0, 8},      // reversed target
      {0.5f, 1, 0, -1, 1, 0},    // reversed source
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(util::FloatExtension::Remap(c.value, c.from1, c.to1, c.from2, c.to2),
                    c.expected)
        << c.value;
  }
}

}  // namespace
