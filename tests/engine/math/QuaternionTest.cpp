/*
 * Pins down the rotation conventions: Euler order, composition order, angle ranges, interpolation
 * and look directions. Most checks rotate axis vectors or compare rotations through the shared
 * helpers, because a quaternion and its negation mean the same rotation. Components are therefore
 * not compared one by one.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "tests/engine/math/NearlyEqual.h"

namespace engine {
namespace {

// With these axes, a yaw of 90 turns forward to right and a pitch of 90 turns forward to down.
const Vector3 kRight = Vector3::right();
const Vector3 kUp = Vector3::up();
const Vector3 kForward = Vector3::forward();

struct RotateCase {
  Vector3 euler;
  Vector3 input;
  Vector3 expected;
};

TEST(Quaternion, EulerRotatesAboutZThenXThenY) {
  // The single-axis rows fix the sign of each turn, and the two-axis rows fix the order. For {90,
  // 90, 0}, pitch takes up to forward and yaw takes forward to right; yaw first would leave up in
  // place and end at forward.
  const RotateCase cases[] = {
      {{0, 90, 0}, kForward, kRight},
      {{0, 90, 0}, kRight, -kForward},
      {{90, 0, 0}, kForward, -kUp},
      {{90, 0, 0}, kUp, kForward},
      {{0, 0, 90}, kRight, kUp},
      // Orders differ: x before y, z before y, z before x.
      {{90, 90, 0}, kUp, kRight},
      {{0, 90, 90}, kUp, kForward},
      {{90, 0, 90}, kRight, kForward},
      {{0, 45, 0}, kForward, Vector3{1, 0, 1}.normalized()},
  };
  for (const RotateCase& c : cases) {
    EXPECT_TRUE(NearlyEqual(Quaternion::Euler(c.euler) * c.input, c.expected))
        << "euler " << c.euler.x << ", " << c.euler.y << ", " << c.euler.z;
  }
}

TEST(Quaternion, ComposesRightToLeftAndInverts) {
  const Quaternion yaw = Quaternion::Euler(0, 90, 0);
  const Quaternion pitch = Quaternion::Euler(90, 0, 0);
  EXPECT_TRUE(SameRotation(yaw * yaw, Quaternion::Euler(0, 180, 0)));
  // The right factor acts first, so this is pitch then yaw, the order Euler uses for x and y.
  EXPECT_TRUE(SameRotation(yaw * pitch, Quaternion::Euler(90, 90, 0)));
  EXPECT_TRUE(NearlyEqual((yaw * pitch) * kUp, yaw * (pitch * kUp)));

  const Quaternion q = Quaternion::Euler(10, 20, 30);
  EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
  const Vector3 v{1, 2, 3};
  EXPECT_TRUE(NearlyEqual(Quaternion::Inverse(q) * (q * v), v));
}

TEST(Quaternion, EulerAnglesRoundTripInZeroTo360) {
  struct Case {
    Vector3 input;
    Vector3 expected;
  };
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}}, {{80, 200, 310}, {80, 200, 310}},
      {{-30, 45, 0}, {330, 45, 0}}, {{0, -90, -180}, {0, 270, 180}},
      {{0, 720, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Inputs outside the range come back wrapped, such as -30 as 330 and 720 as 0. The tolerance
    // is in degrees.
    EXPECT_TRUE(NearlyEqual(Quaternion::Euler(c.input).eulerAngles(), c.expected, 1e-3f))
        << c.input.x << ", " << c.input.y << ", " << c.input.z;
  }
  // Looking straight down, yaw and roll are one axis: the angles differ, the rotation not.
  const Quaternion down = Quaternion::Euler(90, 30, 20);
  EXPECT_TRUE(SameRotation(Quaternion::Euler(down.eulerAngles()), down));
}

TEST(Quaternion, SlerpTakesTheShortWayAndClamps) {
  const Quaternion a = Quaternion::Euler(0, 10, 0);
  const Quaternion b = Quaternion::Euler(0, 350, 0);
  // The negated copy is the same rotation as b, but exactly one of the two has a negative dot
  // product with a. Slerp must therefore handle the sign to take the short way in both cases.
  const Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::identity()));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negatedB, 0.5f), Quaternion::identity()));
  // The short way from 10 to 350 is 20 degrees down through 0, so a quarter of it ends at 5.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 5, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b));
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 5.0f), Quaternion::Euler(0, 5, 0)));
  // The 90-degree allowance exceeds the 20-degree gap, so the turn stops at b.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 90.0f), b));
}

TEST(Quaternion, AngleAndEqualityIgnoreSignAndNoise) {
  const Quaternion yaw = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), yaw), 90.0f, 1e-3f);
  // Exact zero is required, although the components all differ in sign.
  EXPECT_EQ(Quaternion::Angle(yaw, Quaternion{-yaw.x, -yaw.y, -yaw.z, -yaw.w}), 0.0f);
  // Equality forgives a hundredth of a degree but not a whole one.
  EXPECT_TRUE(yaw == Quaternion::Euler(0, 90.01f, 0));
  EXPECT_FALSE(yaw == Quaternion::Euler(0, 91, 0));
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUp) {
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(kRight), Quaternion::Euler(0, 90, 0)));
  // Only the direction counts, so a forward of length 5 gives the same result as a unit one.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(kForward * 5), Quaternion::identity()));
  // A zero vector has no direction; identity is the fallback.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));

  // With forward fixed, the second argument sets the roll: the object's up turns to the world's
  // right.
  const Quaternion rolled = Quaternion::LookRotation(kForward, kRight);
  EXPECT_TRUE(NearlyEqual(rolled * kUp, kRight));
  EXPECT_TRUE(NearlyEqual(rolled * kForward, kForward));

  const Vector3 diagonal = Vector3{1, 1, -1}.normalized();
  const Quaternion look = Quaternion::LookRotation(diagonal);
  EXPECT_TRUE(NearlyEqual(look * kForward, diagonal));
  // A level right axis shows that the default up adds no roll.
  EXPECT_NEAR((look * kRight).y, 0.0f, 1e-5f);

  // Up parallel to forward: still faces the way asked.
  EXPECT_TRUE(NearlyEqual(Quaternion::LookRotation(-kUp) * kForward, -kUp));
  EXPECT_TRUE(NearlyEqual(Quaternion::LookRotation(-kForward, kForward) * kForward, -kForward));
}

}  // namespace
}  // namespace engine
