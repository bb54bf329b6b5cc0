/*
 * Runs tweens on transforms and plain values and checks what they leave behind after a known
 * number of frames. The usual path is to set a start, ask Tweens for a tween, step the world, then
 * compare. One-second tweens are halfway after Frames(2) and done after Frames(4), so such a frame
 * lasts a quarter of a second. Where an exact midpoint is expected the test sets the ease itself,
 * because the midpoint depends on it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/Curve.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/math/NearlyEqual.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

using TweensTest = TweenFixture;

// The parent sits at x = 10, so world and local targets differ: Move to world (0, 5, 0) must end
// at local (-10, 5, 0), and MoveX to 12 at local x = 2.
TEST_F(TweensTest, PositionTweensWholeAndByAxis) {
  SceneObject& parent = SceneObject::Create("parent");
  parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
  transform.SetParent(&parent.transform(), false);
  transform.SetLocalPosition({1.0f, 2.0f, 3.0f});
  struct Case {
    Tween (*make)(Transform&);
    Vector3 local;  // after the tween
  };
  const Case cases[] = {
      {[](Transform& t) {
         return Tweens::Move(t, {0.0f, 5.0f, 0.0f}, 1.0f);
       },
       {-10.0f, 5.0f, 0.0f}},
      {[](Transform& t) { return Tweens::MoveX(t, 12.0f, 1.0f); }, {2.0f, 2.0f, 3.0f}},
      {[](Transform& t) { return Tweens::MoveY(t, -1.0f, 1.0f); }, {1.0f, -1.0f, 3.0f}},
      {[](Transform& t) { return Tweens::MoveZ(t, 7.0f, 1.0f); }, {1.0f, 2.0f, 7.0f}},
      {[](Transform& t) {
         return Tweens::LocalMove(t, {4.0f, 4.0f, 4.0f}, 1.0f);
       },
       {4.0f, 4.0f, 4.0f}},
      {[](Transform& t) { return Tweens::LocalMoveX(t, 0.0f, 1.0f); }, {0.0f, 2.0f, 3.0f}},
      {[](Transform& t) { return Tweens::LocalMoveY(t, 9.0f, 1.0f); }, {1.0f, 9.0f, 3.0f}},
      {[](Transform& t) { return Tweens::LocalMoveZ(t, -3.0f, 1.0f); }, {1.0f, 2.0f, -3.0f}},
  };
  for (const Case& c : cases) {
    // Puts the start back for each case. The previous tween has run its full four frames by now
    // and no longer writes here.
    transform.SetLocalPosition({1.0f, 2.0f, 3.0f});
    c.make(transform).SetEase(Ease::Linear);
    Frames(2);
    // Halfway, on the axes the tween moves; the others are left alone.
    EXPECT_TRUE(NearlyEqual(transform.localPosition(),
                            Vector3::LerpUnclamped({1.0f, 2.0f, 3.0f}, c.local, 0.5f)));
    Frames(2);
    EXPECT_TRUE(NearlyEqual(transform.localPosition(), c.local));
  }
}

TEST_F(TweensTest, ScaleAndValueTweensOfEveryWidth) {
  // The getters and setters hold references to these locals and the tweens are only half done at
  // the end, so no frame may run after the body returns.
  Vector2 v2;
  Vector3 v3;
  Color colour = Color::black();
  Tweens::Scale(transform, 3.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{2.0f, -2.0f}, 1.0f)
      .SetEase(Ease::Linear);
  Tweens::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{0.0f, 0.0f, 8.0f}, 1.0f)
      .SetEase(Ease::Linear);
  Tweens::To([&] { return colour; }, [&](Color c) { colour = c; }, Color(1.0f, 0.5f, 0.0f, 0.0f),
             1.0f)
      .SetEase(Ease::Linear);
  Frames(2);
  EXPECT_TRUE(NearlyEqual(transform.localScale(), {2.0f, 2.0f, 2.0f}));
  EXPECT_FLOAT_EQ(v2.x, 1.0f);
  EXPECT_FLOAT_EQ(v2.y, -1.0f);
  EXPECT_FLOAT_EQ(v3.z, 4.0f);
  EXPECT_EQ(colour, Color(0.5f, 0.25f, 0.0f, 0.5f));
}

TEST_F(TweensTest, RotationTakesTheShortestWay) {
  // Both signs of the same start rotation: the tween turns through 0, never through 180.
  for (const float sign : {1.0f, -1.0f}) {
    const Quaternion q = Quaternion::Euler(0.0f, 350.0f, 0.0f);
    // Negating all four components keeps the rotation but flips the sign of its dot product with
    // the target, which would send an interpolation without a sign check the long way round. The
    // short way from 350 to 10 degrees is 20 degrees.
    transform.SetLocalRotation({q.x * sign, q.y * sign, q.z * sign, q.w * sign});
    Tweens::LocalRotate(transform, {0.0f, 10.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_TRUE(SameRotation(transform.localRotation(), Quaternion::identity())) << sign;
    Frames(2);
    EXPECT_TRUE(SameRotation(transform.localRotation(), Quaternion::Euler(0.0f, 10.0f, 0.0f)));
  }
}

TEST_F(TweensTest, WorldRotationUnderATurnedParent) {
  SceneObject& parent = SceneObject::Create("parent");
  parent.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  transform.SetParent(&parent.transform(), false);
  // The target is a world angle: under a parent turned by 90 degrees, 165 becomes a local 75.
  Tweens::Rotate(transform, {0.0f, 165.0f, 0.0f}, 1.0f).SetEase(Ease::OutCubic);
  Frames(4);
  EXPECT_TRUE(SameRotation(transform.rotation(), Quaternion::Euler(0.0f, 165.0f, 0.0f)));
  EXPECT_TRUE(SameRotation(transform.localRotation(), Quaternion::Euler(0.0f, 75.0f, 0.0f)));
}

TEST_F(TweensTest, FromValuesApplyAtOnce) {
  const Vector3 start{-12.715f, 134.605f, -5.992f};
  Tweens::LocalRotate(transform, Vector3::zero(), 0.5f).SetDelay(0.5f).From(start);
  EXPECT_TRUE(SameRotation(transform.localRotation(), Quaternion::Euler(start)));
  Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.3f).From(0.0f);
  value = 0.5f;  // the start was fixed by From, whatever happens before the tween runs
  // Half a second: more than the value tween's 0.3, and just the delay of the rotation.
  Frames(2);
  EXPECT_FLOAT_EQ(value, 1.0f);
  Frames(1);
  const float halfway = Quaternion::Angle(transform.localRotation(), Quaternion::identity());
  // No ease is set for this turn, so its midpoint is only held between the end and the start.
  EXPECT_GT(halfway, 1.0f);
  EXPECT_LT(halfway, Quaternion::Angle(Quaternion::Euler(start), Quaternion::identity()));
  Frames(1);
  EXPECT_TRUE(SameRotation(transform.localRotation(), Quaternion::identity()));
}

TEST_F(TweensTest, RelativeEndsCountFromTheStart) {
  transform.SetLocalPosition({1.0f, 1.0f, 1.0f});
  // The end is an offset from a start read late: 5 + 2 gives y = 7, where a start read at this
  // call would give 1 + 2 = 3. Three frames cover the delay and the move.
  Tweens::LocalMove(transform, {0.0f, 2.0f, 0.0f}, 0.5f).SetRelative().SetDelay(0.25f);
  transform.SetLocalPosition({5.0f, 5.0f, 5.0f});  // read when the delay ends
  Frames(3);
  EXPECT_TRUE(NearlyEqual(transform.localPosition(), {5.0f, 7.0f, 5.0f}));
}

TEST_F(TweensTest, PunchSwingsAndReturnsToTheStart) {
  transform.SetLocalScale({2.0f, 2.0f, 2.0f});
  Tween punch = Tweens::PunchScale(transform, {0.1f, 0.1f, 0.1f}, 0.5f, 6, 1.0f).SetAutoKill(false);
  float highest = 0.0f;
  float lowest = 10.0f;
  // Runs 29 of the 30 steps in half a second, so the extremes are gathered while the punch still
  // runs and the next step finishes it.
  for (int frame = 0; frame < 29; ++frame) {
    world.Step(1.0f / 60.0f);
    highest = std::max(highest, transform.localScale().x);
    lowest = std::min(lowest, transform.localScale().x);
  }
  EXPECT_GT(highest, 2.04f);
  EXPECT_LE(highest, 2.1f);
  EXPECT_LT(lowest, 1.98f);  // elasticity 1 swings back past the start
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(punch.IsComplete());
  EXPECT_EQ(transform.localScale(), Vector3(2.0f, 2.0f, 2.0f));

  // A kept punch restarts from the same start; elasticity 0 never swings below it.
  transform.SetLocalPosition(Vector3::zero());
  Tweens::PunchPosition(transform, {0.0f, 1.0f, 0.0f}, 1.0f, 3, 0.0f);
  lowest = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    // From frame 10 the scale punch needs 30 more steps, so both punches are at rest when the loop
    // ends.
    if (frame == 10) punch.Restart();
    world.Step(1.0f / 60.0f);
    lowest = std::min(lowest, transform.localPosition().y);
  }
  EXPECT_GE(lowest, 0.0f);
  EXPECT_EQ(transform.localPosition(), Vector3::zero());
  EXPECT_EQ(transform.localScale(), Vector3(2.0f, 2.0f, 2.0f));

  // Even when its curve ease stops short of the end.
  Tweens::PunchPosition(transform, {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Curve::Linear(0, 0, 1, 0.3f));
  // Two frames are the whole punch. The ease ends at 0.3, so the final position can't simply be
  // taken from it.
  Frames(2);
  EXPECT_EQ(transform.localPosition(), Vector3::zero());
}

TEST_F(TweensTest, CurveEaseCanEndWhereItStarted) {
  // Each key begins with time and value: the curve climbs to 1 at half time and is back at 0 at
  // the end. On a path from 0 to 3 that gives y = 3, then 0, so completing must use the curve's
  // last value and not jump to the target.
  const Curve hop({{0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, -4.0f}});
  Tweens::LocalMoveY(transform, 3.0f, 1.0f).From(0.0f).SetEase(hop);
  Frames(2);
  EXPECT_FLOAT_EQ(transform.localPosition().y, 3.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(transform.localPosition().y, 0.0f);
}

TEST_F(TweensTest, KillByTarget) {
  SceneObject& other = SceneObject::Create("other");
  Tween mine = Tweens::Scale(transform, 2.0f, 1.0f);
  Tween theirs = Tweens::Scale(other.transform(), 2.0f, 1.0f);
  Tween tied = ValueTo(3.0f, 1.0f).SetTarget(object);
  // The first call completes what it kills, so the scale jumps to 2 without a frame. The second
  // only stops its tween, so value stays 0, which also shows that the first call didn't complete
  // the tween tied to the object.
  Tweens::Kill(transform, true);
  Tweens::Kill(object);
  EXPECT_FALSE(mine.IsActive());
  EXPECT_FALSE(tied.IsActive());
  EXPECT_TRUE(theirs.IsActive());
  EXPECT_EQ(transform.localScale(), Vector3(2.0f, 2.0f, 2.0f));
  EXPECT_FLOAT_EQ(value, 0.0f);
}

}  // namespace
}  // namespace engine
