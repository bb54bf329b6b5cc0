/*
 * Checks how transform matrices are composed, inverted and projected, by sending points through
 * them and comparing the results with hand-worked positions. Comparing mapped points rather than
 * elements keeps most checks independent of how a matrix is stored.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/NearlyEqual.h"

namespace engine {
namespace {

TEST(Matrix4x4, TrsScalesThenRotatesThenMoves) {
  const Matrix4x4 trs = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3{2, 3, 4});
  // (0, 0, 1) scales to (0, 0, 4), yaws to (4, 0, 0), moves to (14, 0, 0).
  EXPECT_TRUE(NearlyEqual(trs.MultiplyPoint3x4({0, 0, 1}), {14, 0, 0}));
  // Scaling gives (0, 3, 0), the yaw about y leaves it alone, and the move adds 10 to x.
  EXPECT_TRUE(NearlyEqual(trs.MultiplyPoint({0, 1, 0}), {10, 3, 0}));
  // A vector is a direction, so the translation of 10 is left out.
  EXPECT_TRUE(NearlyEqual(trs.MultiplyVector({0, 0, 1}), {4, 0, 0}));
  EXPECT_EQ(trs.GetPosition(), Vector3(10, 0, 0));

  // The rightmost factor acts first, so scale must stand last to match TRS.
  const Matrix4x4 composed = Matrix4x4::Translate({10, 0, 0}) *
                             Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)) *
                             Matrix4x4::Scale({2, 3, 4});
  const Vector3 p{1, 2, 3};
  EXPECT_TRUE(NearlyEqual(composed.MultiplyPoint(p), trs.MultiplyPoint(p)));
  EXPECT_TRUE(NearlyEqual(trs.transpose().transpose().MultiplyPoint(p), trs.MultiplyPoint(p)));
}

TEST(Matrix4x4, InverseUndoesTheTransformAndIsZeroWhenSingular) {
  const Matrix4x4 trs =
      Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(30, 45, 60), Vector3{2, 0.5f, 1});
  const Vector3 p{4, 5, 6};
  // The looser tolerance leaves room for rounding in two successive transforms and the inversion.
  EXPECT_TRUE(NearlyEqual(trs.inverse().MultiplyPoint(trs.MultiplyPoint(p)), p, 1e-4f));
  const Matrix4x4 product = trs * trs.inverse();
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_NEAR(product(row, column), row == column ? 1.0f : 0.0f, 1e-5f);
    }
  }
  // A y scale of 0 flattens space, so no inverse exists and the result is the value-initialised
  // matrix.
  const Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), {1, 0, 1});
  EXPECT_EQ(flat.inverse(), Matrix4x4{});
}

TEST(Matrix4x4, PerspectiveMapsTheViewVolumeToMinusOneToOne) {
  // With near 1 and far 101, depth 10 maps to 102/100 - 202/(100 * 10) = 0.818, the z expected
  // below.
  const Matrix4x4 projection = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 101.0f);
  EXPECT_TRUE(NearlyEqual(projection.MultiplyPoint({0, 0, 1}), {0, 0, -1}));
  EXPECT_TRUE(NearlyEqual(projection.MultiplyPoint({0, 0, 101}), {0, 0, 1}));
  // At depth 10 a 90-degree view is 20 units high and, at aspect 2, 40 wide.
  EXPECT_TRUE(NearlyEqual(projection.MultiplyPoint({20, 10, 10}), {1, 1, 0.818f}, 1e-4f));
  EXPECT_TRUE(NearlyEqual(projection.MultiplyPoint({-10, -5, 10}), {-0.5f, -0.5f, 0.818f}, 1e-4f));
}

}  // namespace
}  // namespace engine
