/*
 * Runs a Friend cloned from the loaded runner content through its timed behaviours and checks them
 * as frames pass. A test makes the friend a child of the carrier, starts a follow towards the seat
 * or the generate show, then advances the world and reads transforms, parent and animation state.
 * Both behaviours run as routines, so their delayed steps need frames, while what a call does at
 * its start can be read at once. The content must be loaded before a friend is made, because the
 * template comes from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "game/Friend.h"
#include "tests/game/support/GameWorld.h"

namespace game {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

class FriendTest : public ::testing::Test {
 protected:
  FriendTest() {
    w.Load("runner");
    w.Frames(1);  // so the first follow step sees a frame time
    carrier.transform().SetPosition({0, 0, 5});
    seat.transform().SetPosition({4, 0, 5});
  }

  // A friend from the template, a child of the carrier at `local`.
  Friend& Make(Vector3 local = {0, 2, 0}) {
    const SceneObject& original = w.Template("Runner/Friend");
    Friend& buddy =
        SceneObject::Instantiate(*original.GetComponent<Friend>(), &carrier.transform());
    buddy.transform().SetLocalPosition(local);
    return buddy;
  }
  static std::string State(const Friend& buddy) {
    return std::string(buddy.stateMachine->GetCurrentStateName(0));
  }

  GameWorld w;
  SceneObject& carrier = SceneObject::Create("Carrier");
  SceneObject& seat = SceneObject::Create("Seat");
};

TEST_F(FriendTest, FollowWaitsOnItsParentThenDetachesAndClosesOnTheTarget) {
  Friend& buddy = Make();
  buddy.Follow(seat.transform(), 0.5f);
  EXPECT_TRUE(buddy.isFollowing);
  EXPECT_EQ(buddy.followTarget.get(), &seat.transform());
  // The two checks fall at 0.45 s and 0.55 s, one on each side of the 0.5 s delay.
  w.Seconds(0.45);
  EXPECT_EQ(buddy.transform().parent(), &carrier.transform()) << "still waiting";
  w.Seconds(0.1);
  EXPECT_EQ(buddy.transform().parent(), nullptr);

  // Each frame closes a fraction of frame time × 10 of the remaining distance.
  const Vector3 before = buddy.transform().position();
  const float gap = Vector3::Distance(before, seat.transform().position());
  w.Frames(1);
  const float after = Vector3::Distance(buddy.transform().position(), seat.transform().position());
  EXPECT_NEAR(after, gap * (1.0f - GameWorld::kFrameTime * 10.0f), 1e-3f);

  seat.transform().SetPosition({-3, 1, 9});
  w.Seconds(2);
  EXPECT_LT(Vector3::Distance(buddy.transform().position(), seat.transform().position()), 0.01f)
      << "it follows a moving target";
}

TEST_F(FriendTest, AFastFollowerLandsOnTheTargetWithoutOvershooting) {
  Friend& buddy = Make();
  // Unless a frame is shorter than a millisecond, 1000 x the frame time is above 1, so a step that
  // did not cap its fraction would jump past the seat.
  buddy.followSpeed = 1000.0f;
  buddy.Follow(seat.transform(), 0.0f);
  w.Frames(2);
  EXPECT_NEAR(Vector3::Distance(buddy.transform().position(), seat.transform().position()), 0.0f,
              1e-5f);
}

TEST_F(FriendTest, FollowFalseStopsTheFollowForGood) {
  Friend& buddy = Make();
  buddy.Follow(seat.transform(), 0.0f);
  w.Frames(3);
  buddy.Follow(false);
  w.Frames(1);
  const Vector3 stopped = buddy.transform().position();
  buddy.Follow(true);
  w.Frames(10);
  EXPECT_EQ(buddy.transform().position(), stopped) << "the routine ended and does not restart";
}

TEST_F(FriendTest, UnusableFollowSettingsAreRefused) {
  Friend& buddy = Make();
  // NaN compares false with everything, so a bare "less than zero" check would let it through; it
  // needs its own case beside the negative delay.
  for (const float delay : {std::nanf(""), -0.5f}) {
    EXPECT_THROW(buddy.Follow(seat.transform(), delay), engine::ArgumentError) << delay;
  }
  for (const float speed : {std::nanf(""), INFINITY, -1.0f}) {
    buddy.followSpeed = speed;
    EXPECT_THROW(buddy.Follow(seat.transform(), 0.5f), engine::ArgumentError) << speed;
  }
  // A refused call must throw before it marks the friend as following.
  EXPECT_FALSE(buddy.isFollowing);
}

TEST_F(FriendTest, AGoneTargetHoldsTheFollowerAndAGoneFriendTakesItsRoutinesAlong) {
  Friend& stays = Make();
  stays.Follow(seat.transform(), 0.0f);
  Friend& goes = Make();
  goes.Follow(seat.transform(), 0.5f);
  goes.GenerateShow();
  const Ref<Friend> gone(goes);
  w.Frames(3);
  engine::Destroy(seat);
  engine::Destroy(goes.sceneObject());
  w.Frames(1);
  // Taken one frame after the seat went, so a step made before its removal is not counted as
  // movement.
  const Vector3 left = stays.transform().position();
  // Long enough to pass the 0.5 s waits of the destroyed friend's follow and show, the point where
  // a routine left alive would touch it.
  w.Seconds(1.5);
  EXPECT_FALSE(gone);
  EXPECT_EQ(stays.transform().position(), left) << "no target, no move";
  EXPECT_TRUE(stays.isFollowing);
}

TEST_F(FriendTest, GenerateShowPopsThenTurnsUprightThenRuns) {
  Friend& buddy = Make();
  buddy.GenerateShow();
  EXPECT_EQ(State(buddy), "FriendGenerate");
  const engine::Quaternion pop = engine::Quaternion::Euler(Friend::kPopEulerAngles);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is dropped
  // before it is compared with 1.
  EXPECT_GT(std::abs(engine::Quaternion::Dot(buddy.transform().localRotation(), pop)), 0.9999f)
      << "the pop pose is applied at once";
  w.Seconds(0.45);
  EXPECT_GT(std::abs(engine::Quaternion::Dot(buddy.transform().localRotation(), pop)), 0.9999f)
      << "the turn waits 0.5 s";
  EXPECT_EQ(State(buddy), "FriendGenerate");
  w.Seconds(0.6);
  EXPECT_GT(std::abs(engine::Quaternion::Dot(buddy.transform().localRotation(),
                                             engine::Quaternion::identity())),
            0.9999f);
  EXPECT_EQ(State(buddy), "Running");
}

TEST_F(FriendTest, GenerateShowWithoutAStateMachineIsAClearError) {
  Friend& buddy = Make();
  buddy.stateMachine = nullptr;
  EXPECT_THROW(buddy.GenerateShow(), engine::NullReferenceError);
}

}  // namespace
}  // namespace game
