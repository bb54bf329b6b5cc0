/*
 * Steps a simulated world frame by frame and checks what a runner's public fields, effects and
 * position show afterwards. The first fixture loads the runner and stage content and spawns copies
 * from templates; tests then move a runner by hand with Place, let StartMoveTask move it so that
 * section and zone triggers fire as in play, or set the zone fields directly. The second fixture
 * adds a match scene, whose controller and game data the computer and goal tests need. Movement
 * hangs on a static flag shared by all runners, so the fixture clears it before and after each
 * test, and tests that move a runner set it before StartMoveTask.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "game/Friend.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"
#include "game/StageSection.h"
#include "tests/game/support/GameWorld.h"
#include "tests/game/support/MatchWorld.h"
#include "tests/support/LogCapture.h"

namespace game {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// One simulated frame. At 6 units a second a runner covers 0.1 units in it, at 4 about 0.067, a
// gap the slow-down test can tell with its tolerance of 1e-4.
constexpr float kFrame = 1.0f / 60.0f;

// Counts the trigger enters its object hears, by the other object.
class EnterCounter : public engine::Component {
 public:
  // Keyed by address, so two copies of one template are counted apart. Reading a key that was
  // never entered gives 0, because operator[] adds it with that value.
  void OnTriggerEnter(engine::Collider& other) override { ++enters[&other.sceneObject()]; }
  std::map<const SceneObject*, int> enters;
};

// Destroys its own object when it enters a trigger with this tag.
class SelfDestroyer : public engine::Component {
 public:
  // Set right after AddComponent and before the next frame, so the first trigger already finds it
  // filled in.
  std::string tag;
  void OnTriggerEnter(engine::Collider& other) override {
    // The request to destroy comes from inside the trigger callback, so the runner's own handler
    // deals with the same contact while its object is on the way out.
    if (other.CompareTag(tag)) engine::Destroy(sceneObject());
  }
};

class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() {
    w.Load("runner");
    w.Load("stage");
    // The flag is static and outlives each runner; a true left over from elsewhere would let
    // runners move before a test asks for it.
    Player::SetIsCanMove(false);
    w.Frames(1);  // so the first move step sees a frame time
  }
  // Runs even when a failed ASSERT has left the test body early, so the flag does not leak into
  // the next test.
  ~PlayerTest() override { Player::SetIsCanMove(false); }

  void Frames(int count) { w.Frames(count); }

  // The scene owns the copy, so the returned reference dangles once the runner is destroyed. Tests
  // that go on after destroying one look at Ref handles taken beforehand instead.
  Player& Spawn(Vector3 position, CharacterType type = CharacterType::Nose) {
    SceneObject& copy = SceneObject::Instantiate(w.Template("Runner/Runner"), position,
                                                 engine::Quaternion::identity());
    Player& runner = *copy.GetComponent<Player>();
    // With false the index is taken as given; true leaves the choice to the runner.
    runner.SwitchCharacter(static_cast<int>(type), false);
    return runner;
  }

  // A copy of the track's section template of `type` from `z` to `z + 40`; its transition
  // zone covers the first 6 units.
  StageSection& Section(CharacterType type, float z) {
    // The enum value is the index, so the order of the section templates has to match
    // CharacterType; at() throws for a type that has no template.
    StageSection& original = *w.GamePlayData().sections.at(static_cast<std::size_t>(type));
    return SceneObject::Instantiate(original, {0, 0, z}, engine::Quaternion::identity());
  }

  // Places the runner at `z` and lets the triggers see it (fixed steps are 0.02 s long).
  void Place(Player& runner, float z) {
    runner.transform().SetPosition({0, 0, z});
    // Two frames last about 0.033 s, longer than one fixed step, so at least one step sees the new
    // position. A single frame of 0.017 s could pass without any.
    Frames(2);
  }

  static bool Emitting(const Ref<engine::ParticleEffect>& effect) { return effect->isEmitting(); }
  static std::string State(const Player& runner) {
    // characterType is the index of the view now shown, so the name comes from layer 0 of that
    // view's animator and not from a hidden one.
    return std::string(runner.characterViewStateMachines[static_cast<int>(runner.characterType)]
                           ->GetCurrentStateName(0));
  }

  GameWorld w;
};

// Animations are looked up by character index, so the order has to match characterView; the right
// count alone would let one view play another's states.
TEST_F(PlayerTest, CreationCollectsOneStateMachinePerViewInViewOrder) {
  Player& runner = Spawn({0, 0, 0});
  ASSERT_EQ(runner.characterViewStateMachines.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(runner.characterViewStateMachines[i].get(),
              runner.characterView[i]->GetComponent<engine::Animator>());
  }
}

TEST_F(PlayerTest, SwitchingShowsExactlyOneViewAndTheSameCharacterDoesNothing) {
  Player& runner = Spawn({0, 0, 0});
  runner.SwitchCharacter(2, false);
  EXPECT_EQ(runner.characterType, CharacterType::Hand);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(runner.characterView[i]->activeSelf(), i == 2) << i;
  EXPECT_TRUE(Emitting(runner.vfxSwitchCharacter));
  // Stopped by hand so that a restart by the next call would show; otherwise the effect of the
  // first switch would still be emitting.
  runner.vfxSwitchCharacter->Stop();

  runner.SwitchCharacter(2, false);
  EXPECT_FALSE(Emitting(runner.vfxSwitchCharacter)) << "no effect for the same character";

  // The valid indices are 0 to 3, so 9 becomes 3 (Foot) and -4 becomes 0 (Nose).
  runner.SwitchCharacter(9, false);
  EXPECT_EQ(runner.characterType, CharacterType::Foot) << "clamped to the last view";
  runner.SwitchCharacter(-4, false);
  EXPECT_EQ(runner.characterType, CharacterType::Nose) << "clamped to the first view";

  // The outcome of a random switch is not known in advance, so repeated draws check only that the
  // index stays in 0 to 3.
  for (int i = 0; i < 40; ++i) {
    runner.SwitchCharacter(0, true);
    const int shown = static_cast<int>(runner.characterType);
    ASSERT_GE(shown, 0);
    ASSERT_LT(shown, 4);
  }
}

TEST_F(PlayerTest, TheSectionShowFollowsTheSectionAndTheCharacter) {
  // The Mouth section spans -40 to 0 and the Hand section 0 to 40. The spawn at -60 lies before
  // both, which is why the section type is still Empty.
  Section(CharacterType::Mouth, -40);
  Section(CharacterType::Hand, 0);
  Player& runner = Spawn({0, 0, -60});
  EXPECT_EQ(runner.currentStageCharacterType, CharacterType::Empty);
  EXPECT_FALSE(Emitting(runner.vfxHitSparkleArea));
  EXPECT_FALSE(Emitting(runner.vfxStunned));

  // -20 is past the Mouth zone, which ends at -34, so the mismatch is judged by the section alone.
  Place(runner, -20);  // on the Mouth section as a Nose
  EXPECT_EQ(runner.currentStageCharacterType, CharacterType::Mouth);
  EXPECT_TRUE(Emitting(runner.vfxStunned));
  EXPECT_FALSE(Emitting(runner.vfxHitSparkleArea));
  EXPECT_EQ(State(runner), "Drunk");

  // Started by hand so that the character change has a playing effect to stop.
  runner.vfxSuckAir->Play();
  runner.SwitchCharacter(static_cast<int>(CharacterType::Mouth), false);
  EXPECT_TRUE(Emitting(runner.vfxHitSparkleArea));
  EXPECT_FALSE(Emitting(runner.vfxStunned));
  EXPECT_FALSE(runner.vfxSuckAir->isPlaying()) << "stopped and cleared on a character change";
  EXPECT_EQ(State(runner), "Running");

  // 20 is beyond the Hand zone (0 to 6), and the runner is still a Mouth, so a match turns into a
  // mismatch just by changing section.
  Place(runner, 20);  // onto the Hand section
  EXPECT_EQ(runner.currentStageCharacterType, CharacterType::Hand);
  EXPECT_TRUE(Emitting(runner.vfxStunned));
  EXPECT_FALSE(Emitting(runner.vfxHitSparkleArea));
  EXPECT_EQ(runner.vfxStunned->particleCount(), 0) << "the stunned effect restarted afresh";
}

TEST_F(PlayerTest, ASwitchBeforeTheZoneGivesNothingAtTheZone) {
  Section(CharacterType::Mouth, -40);
  Section(CharacterType::Hand, 0);
  Player& runner = Spawn({0, 0, -5});
  // The right character is chosen at -5, five units before the zone begins, so the zone has
  // nothing left to reward.
  runner.SwitchCharacter(static_cast<int>(CharacterType::Hand), false);
  Place(runner, 2);  // inside the Hand zone, already a Hand
  EXPECT_TRUE(runner.isInTransitionZone);
  // Choosing the character already shown does nothing, even inside the zone, so it cannot be used
  // to collect a friend.
  runner.SwitchCharacter(static_cast<int>(CharacterType::Hand), false);
  EXPECT_TRUE(runner.friendList.empty());
  EXPECT_FALSE(Emitting(runner.vfxPerfect));
  // 12 is past the end of the zone at 6 but still on the Hand section.
  Place(runner, 12);
  EXPECT_FALSE(runner.isInTransitionZone) << "leaving the zone ends it";
  // Switching away first makes the second call a real change to the right character; only the
  // missing zone keeps it from counting.
  runner.SwitchCharacter(static_cast<int>(CharacterType::Foot), false);
  runner.SwitchCharacter(static_cast<int>(CharacterType::Hand), false);
  EXPECT_TRUE(runner.friendList.empty()) << "outside the zone a right switch is no perfect one";
}

TEST_F(PlayerTest, AWrongSwitchInTheZoneForfeitsIt) {
  Section(CharacterType::Hand, 0);
  Player& runner = Spawn({0, 0, -5});
  Place(runner, 1);
  ASSERT_TRUE(runner.isInTransitionZone);
  EXPECT_EQ(runner.transitionZonneType, CharacterType::Hand);
  // The first change inside the zone decides. A wrong one clears isInTransitionZone, so the right
  // choice that follows counts as an ordinary switch although z = 1 still lies within the zone.
  runner.SwitchCharacter(static_cast<int>(CharacterType::Foot), false);
  EXPECT_FALSE(runner.isInTransitionZone);
  runner.SwitchCharacter(static_cast<int>(CharacterType::Hand), false);
  Frames(1);
  EXPECT_TRUE(runner.friendList.empty());
  EXPECT_FALSE(Emitting(runner.vfxPerfect));
}

TEST_F(PlayerTest, APerfectSwitchBoostsFromEighteenToSixOverOneSecondAndAddsAFriend) {
  Section(CharacterType::Mouth, -40);
  Section(CharacterType::Hand, 0);
  Player& runner = Spawn({0, 0, -3});
  Player::SetIsCanMove(true);
  runner.StartMoveTask();
  // The runner starts as a Nose on a Mouth section, so it is slow: 3 units at 4 units a second
  // take about 45 frames, well within the limit of 120.
  w.driver.RunUntil([&] { return runner.isInTransitionZone; }, 120);
  ASSERT_TRUE(runner.isInTransitionZone);
  // Worked out before the switch, from where the runner stands now. The friend appears 2.4 units
  // above the runner and the pop effect 0.5 above that, 2.9 in all.
  const Vector3 spawn = runner.transform().position() + Vector3(0, 2.4f, 0);
  runner.SwitchCharacter(static_cast<int>(CharacterType::Hand), false);
  // No frame has run since the switch, so the speed has to be set by the call itself and not by
  // the first step of the tween.
  EXPECT_FLOAT_EQ(runner.moveSpeed, 18.0f) << "the boost starts at once";
  EXPECT_TRUE(Emitting(runner.vfxPerfect));
  ASSERT_EQ(runner.friendList.size(), 1u);
  Friend& buddy = *runner.friendList[0];
  EXPECT_EQ(buddy.transform().parent(), &runner.transform());
  EXPECT_NEAR(Vector3::Distance(buddy.transform().position(), spawn), 0.0f, 1e-4f);
  EXPECT_NEAR(
      Vector3::Distance(runner.vfxFriendPop->transform().position(), spawn + Vector3(0, 0.5f, 0)),
      0.0f, 1e-4f);
  EXPECT_TRUE(Emitting(runner.vfxFriendPop));
  EXPECT_EQ(buddy.followTarget.get(), runner.friendSeats[0].get());

  const float start = runner.transform().position().z;
  Frames(60);
  const float boosted = runner.transform().position().z - start;
  // Out-quad from 18 to 6 averages 10 units a second.
  EXPECT_NEAR(boosted, 10.0f, 0.5f);
  // The runner ends near z = 16, still on the Hand section as a Hand, so no slow-down or further
  // zone mixes into the 6 units expected.
  Frames(60);
  EXPECT_NEAR(runner.transform().position().z - start - boosted, 6.0f, 0.05f)
      << "after the second the section's speed again";
  EXPECT_EQ(buddy.transform().parent(), nullptr) << "the friend follows on its own";
  EXPECT_LT(Vector3::Distance(buddy.transform().position(), runner.friendSeats[0]->position()),
            1.0f);
}

TEST_F(PlayerTest, FriendsTakeTheNextSeatAndShareTheLastOne) {
  Player& runner = Spawn({0, 0, 0});
  for (int i = 0; i < 3; ++i) {
    // The zone fields are set directly, so this needs neither a track nor movement. The type
    // alternates between Hand and Foot because a switch to the character already shown would add
    // no friend.
    runner.isInTransitionZone = true;
    runner.transitionZonneType = i % 2 == 0 ? CharacterType::Hand : CharacterType::Foot;
    runner.SwitchCharacter(static_cast<int>(runner.transitionZonneType), false);
  }
  ASSERT_EQ(runner.friendList.size(), 3u);
  EXPECT_EQ(runner.friendList[0]->followTarget.get(), runner.friendSeats[0].get());
  EXPECT_EQ(runner.friendList[1]->followTarget.get(), runner.friendSeats[1].get());
  // There are more friends than seats: the third one, index 2, is held at the last seat, index 1.
  EXPECT_EQ(runner.friendList[2]->followTarget.get(), runner.friendSeats[1].get());
}

TEST_F(PlayerTest, AWrongSectionSlowsTheRunnerFromTheNextFrameAndTheRoutineEndsForGood) {
  Section(CharacterType::Mouth, -40);
  Section(CharacterType::Hand, 0);
  Player& runner = Spawn({0, 0, -5}, CharacterType::Mouth);
  Player::SetIsCanMove(true);
  runner.StartMoveTask();
  float z = runner.transform().position().z;
  w.driver.RunUntil(
      [&] {
        // Returning before z is updated keeps the position from the frame before the Hand section
        // was entered, so the next check measures just the entering frame: 0.1 units at full
        // speed.
        if (runner.currentStageCharacterType == CharacterType::Hand) return true;
        z = runner.transform().position().z;
        return false;
      },
      120);
  ASSERT_EQ(runner.currentStageCharacterType, CharacterType::Hand);
  EXPECT_NEAR(runner.transform().position().z - z, 6.0f * kFrame, 1e-4f)
      << "the entering frame still moved at full speed";
  z = runner.transform().position().z;
  Frames(1);
  // Sections set the speed for the following move step, so the slow 4 units a second, about 0.067
  // units a frame, shows only now.
  EXPECT_NEAR(runner.transform().position().z - z, 4.0f * kFrame, 1e-4f);

  // A single frame with the flag off ends the move routine. Setting the flag again does not bring
  // it back; a runner that is to move once more needs another StartMoveTask.
  Player::SetIsCanMove(false);
  Frames(1);
  Player::SetIsCanMove(true);
  z = runner.transform().position().z;
  Frames(10);
  EXPECT_FLOAT_EQ(runner.transform().position().z, z) << "the routine does not restart itself";
}

// Frames of 1/60 s and fixed steps of 0.02 s do not line up: six frames hold five steps, so now
// and then a frame has none. An enter must be neither lost nor repeated because of that.
TEST_F(PlayerTest, PassingThroughTriggersAtSixtyHertzFiresEachEnterOnce) {
  MainGamePlayData& data = w.GamePlayData();
  data.setionCount = 3;
  // GenerateStage returns the type of the first section, so the runner starts as a match for it.
  const CharacterType first = data.GenerateStage();
  Player& runner = Spawn({0, 0, -10}, first);
  // Equal speeds keep the pace the same on sections the runner does not match. From -10 to 105 at
  // 6 units a second takes about 19 s, inside the 30 s limit.
  runner.moveSpeedSlow = runner.moveSpeedDefult;
  auto& counter = runner.sceneObject().AddComponent<EnterCounter>();
  Player::SetIsCanMove(true);
  runner.StartMoveTask();
  ASSERT_TRUE(w.RunUntil([&] { return runner.transform().position().z > 105.0f; }, 30.0));
  for (std::size_t i = 0; i < data.currentSectionList.size(); ++i) {
    const StageSection& section = *data.currentSectionList[i];
    // The trigger sits on the first child of perfectZone, so that child is the object the counter
    // records, not perfectZone itself.
    const SceneObject& zone = section.perfectZone->transform().GetChild(0).sceneObject();
    EXPECT_EQ(counter.enters[&section.sceneObject()], 1) << i;
    EXPECT_EQ(counter.enters[&zone], i == 0 ? 0 : 1) << "the first section has no zone; " << i;
    EXPECT_EQ(counter.enters[&data.currentAISectionList[i]->sceneObject()], 0) << "other lane";
  }
}

TEST_F(PlayerTest, TheComputersWrongPicksAreOnlyMouthOrHand) {
  Player& runner = Spawn({0, 0, 0});
  // A chance of 0 makes every pick a wrong one, and the cycle through all four targets covers each
  // case. For a Mouth target the wrong pick can only be Hand, and for Hand only Mouth.
  runner.aiProbability = 0.0f;
  std::map<CharacterType, int> picks;
  for (int i = 0; i < 400; ++i) {
    const auto target = static_cast<CharacterType>(i % 4);
    runner.AIChoose(target);
    EXPECT_NE(runner.characterType, target);
    ++picks[runner.characterType];
  }
  // The size has to be checked before the two lookups below, because operator[] would add a
  // missing character and hide that it was never picked.
  EXPECT_EQ(picks.size(), 2u);
  EXPECT_GT(picks[CharacterType::Mouth], 0);
  EXPECT_GT(picks[CharacterType::Hand], 0);

  runner.aiProbability = 0.37f;
  int right = 0;
  constexpr int kDraws = 20000;
  // A wrong pick never equals the target, so each match is a right pick. Over 20000 draws the
  // share varies by about 0.0034 (one standard deviation), so 0.02 leaves ample room for chance.
  for (int i = 0; i < kDraws; ++i) {
    const auto target = static_cast<CharacterType>(i % 4);
    runner.AIChoose(target);
    right += runner.characterType == target ? 1 : 0;
  }
  EXPECT_NEAR(static_cast<float>(right) / kDraws, 0.37f, 0.02f);
}

TEST_F(PlayerTest, AComputerWithTooFewViewsIsRefusedRatherThanLoopingForever) {
  Player& runner = Spawn({0, 0, 0});
  // One view fewer than there are characters. Together with a chance of 0, which forces a wrong
  // pick, this has to end in an exception instead of endless drawing.
  runner.characterView.resize(3);
  runner.aiProbability = 0.0f;
  EXPECT_THROW(runner.AIChoose(CharacterType::Mouth), engine::InvalidOperationError);
}

TEST_F(PlayerTest, TheHitPunchIsKeptAndRestarted) {
  Player& runner = Spawn({0, 0, 0});
  engine::Transform& root = *runner.characterViewRoot;
  runner.HitRightShow();
  EXPECT_TRUE(Emitting(runner.vfxHeartExplosion));
  // Six frames are 0.1 s, the middle of the punch; the 30 that follow bring the total to 0.6 s, by
  // which time the scale has to be back at one.
  Frames(6);
  EXPECT_GT(Vector3::Distance(root.localScale(), Vector3::one()), 0.001f);
  Frames(30);
  EXPECT_NEAR(Vector3::Distance(root.localScale(), Vector3::one()), 0.0f, 1e-4f);
  // The handle is copied so that the second hit can be compared with it: a new tween on each hit
  // would give a different handle.
  const engine::Tween kept = runner.rightTween;
  EXPECT_TRUE(kept.IsActive()) << "kept after completing";
  runner.HitRightShow();
  EXPECT_EQ(runner.rightTween, kept) << "the same tween, restarted";
  Frames(6);
  EXPECT_GT(Vector3::Distance(root.localScale(), Vector3::one()), 0.001f);
}

TEST_F(PlayerTest, SetAnimationWithoutAStateMachineIsOutOfRange) {
  Player& runner = Spawn({0, 0, 0});
  // Leaves animators for characters 0 and 1 only. Switching to 3 still works, and only
  // SetAnimation, which needs that character's animator, throws.
  runner.characterViewStateMachines.resize(2);
  runner.SwitchCharacter(3, false);
  EXPECT_THROW(runner.SetAnimation("Jump"), engine::ArgumentOutOfRangeError);
  runner.SwitchCharacter(1, false);
  runner.SetAnimation("Jump");
  EXPECT_EQ(State(runner), "Jump");
}

TEST_F(PlayerTest, UnusableSpeedsAreRefusedBeforeMoving) {
  Player& runner = Spawn({0, 0, 0});
  // NaN is in the list because every ordered comparison with it is false, so a plain test for
  // negative values would let it pass. The error comes from the call itself; no frame runs and the
  // move flag is off.
  for (float bad : {std::nanf(""), INFINITY, -1.0f}) {
    runner.moveSpeedSlow = bad;
    EXPECT_THROW(runner.StartMoveTask(), engine::ArgumentError) << bad;
  }
}

TEST_F(PlayerTest, DestroyingARunnerDestroysItsFriendsWhereverTheyAre) {
  Player& runner = Spawn({0, 0, 0});
  for (int i = 0; i < 3; ++i) {
    runner.isInTransitionZone = true;
    runner.transitionZonneType = i % 2 == 0 ? CharacterType::Hand : CharacterType::Nose;
    runner.SwitchCharacter(static_cast<int>(runner.transitionZonneType), false);
  }
  // 40 frames are about 0.67 s, enough for the friends to leave the runner's hierarchy. From then
  // on destroying the runner's object no longer takes them along as children, so the runner has to
  // do it.
  Frames(40);  // all three follow on their own now
  // Copied because friendList goes away with the runner, while these handles can still be asked
  // whether their friend lives.
  const std::vector<Ref<Friend>> friends = runner.friendList;
  for (const auto& buddy : friends) ASSERT_EQ(buddy->transform().parent(), nullptr);
  // Leaves a dead handle in the middle of the runner's list, which its own cleanup has to skip to
  // reach the friend after it.
  engine::Destroy(friends[1]->sceneObject());  // one destroyed elsewhere
  Frames(1);
  engine::Destroy(runner.sceneObject());
  Frames(2);
  for (const auto& buddy : friends) EXPECT_FALSE(buddy);
}

TEST_F(PlayerTest, PerfectSwitchesTakeTheFriendsPreparedForTheLaneAndThenMakeMore) {
  const std::vector<Ref<StageSection>> lane = {Section(CharacterType::Mouth, 0),
                                               Section(CharacterType::Hand, 40),
                                               Section(CharacterType::Foot, 80)};
  // Three sections with the first zone switched off leave two zones, hence two prepared friends.
  lane[0]->perfectZone->SetActive(false);  // the first section has no zone
  Player& runner = Spawn({0, 0, 5});
  auto friends = [&](bool includeInactive) {
    return w.world.scenes().CountComponents<Friend>(includeInactive);
  };
  runner.PrepareFriends(lane);
  EXPECT_EQ(friends(true), 2u) << "one per zone";
  EXPECT_EQ(friends(false), 0u) << "asleep until a perfect switch";

  for (int i = 0; i < 3; ++i) {
    // The runner stands at 5, 15 and 25 in turn, so a prepared friend has to be moved to the place
    // of the switch and cannot just wake where it was prepared.
    runner.transform().SetPosition({0, 0, 5.0f + 10.0f * i});
    const Vector3 spawn = runner.transform().position() + Vector3(0, 2.4f, 0);
    runner.isInTransitionZone = true;
    runner.transitionZonneType = i % 2 == 0 ? CharacterType::Hand : CharacterType::Nose;
    runner.SwitchCharacter(static_cast<int>(runner.transitionZonneType), false);
    ASSERT_EQ(runner.friendList.size(), static_cast<std::size_t>(i + 1));
    Friend& buddy = *runner.friendList.back();
    EXPECT_TRUE(buddy.sceneObject().activeInHierarchy()) << i;
    EXPECT_EQ(buddy.transform().parent(), &runner.transform()) << i;
    EXPECT_NEAR(Vector3::Distance(buddy.transform().position(), spawn), 0.0f, 1e-4f) << i;
    EXPECT_TRUE(buddy.isFollowing) << i;
    EXPECT_EQ(buddy.stateMachine->GetCurrentStateName(0), "FriendGenerate") << i;
    // Prepared friends are used up first: the total stays 2 for the first two switches and becomes
    // 3 with the third.
    EXPECT_EQ(friends(true), std::max<std::size_t>(2, i + 1)) << "a new copy only past the lane's";
  }
  Frames(40);
  EXPECT_EQ(runner.friendList[0]->followTarget.get(), runner.friendSeats[0].get());
  EXPECT_EQ(runner.friendList[0]->transform().parent(), nullptr) << "following on its own";

  // These friends are asleep and not in friendList, so destroying the runner has to cover the
  // spares as well as the followers.
  runner.PrepareFriends(lane);  // a spare left over: destroyed with the runner too
  engine::Destroy(runner.sceneObject());
  Frames(2);
  EXPECT_EQ(friends(true), 0u);
}

TEST_F(PlayerTest, ARunnerDestroyedMidBoostLeavesItsTweensAndRoutinesHarmless) {
  Section(CharacterType::Hand, 0);
  Player& runner = Spawn({0, 0, -1});
  const Ref<Player> handle(runner);
  Player::SetIsCanMove(true);
  runner.StartMoveTask();
  w.driver.RunUntil([&] { return runner.isInTransitionZone; }, 60);
  // Starts the one-second boost and adds a friend; the hit below adds a punch, so several tweens
  // are running when the runner is destroyed.
  runner.SwitchCharacter(static_cast<int>(CharacterType::Hand), false);
  runner.HitRightShow();
  const Ref<Friend> buddy = runner.friendList.at(0);
  engine::Destroy(runner.sceneObject());
  // 1.5 s is longer than the boost, so whatever would have fired during or at the end of it has
  // had its time with the runner gone.
  Frames(90);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(buddy);
}

TEST_F(PlayerTest, ARunnerDestroyedInsideItsOwnTriggerCallbackGoesCleanly) {
  Section(CharacterType::Mouth, 0);
  Player& runner = Spawn({0, 0, -2});
  // The zone's trigger reaches both Player and SelfDestroyer. One second of running is enough to
  // cover the 2 units to the zone, even at the slow speed.
  runner.sceneObject().AddComponent<SelfDestroyer>().tag = "PerfectZone";
  const Ref<Player> handle(runner);
  Player::SetIsCanMove(true);
  runner.StartMoveTask();
  Frames(60);
  EXPECT_FALSE(handle);
}

// The match side: a started match in play, and runners that know its controller.
class PlayerMatchTest : public PlayerTest {
 protected:
  // In the lobby, with the lobby's track cleared so each test lays its own.
  PlayerMatchTest() {
    MatchWorld::LoadMatchScene(w);
    // The lobby lays its track once the world has started, so the clearing has to come after these
    // frames or the track would appear afterwards.
    w.Start();
    w.Frames(2);
    w.GamePlayData().CleanStage();
  }
  void Play() {
    w.StartGame();
    // StartGame does not put the match in play at once, so the helper waits up to 5 s. A failed
    // ASSERT here leaves only Play; the calling test goes on.
    ASSERT_TRUE(w.RunUntil([&] { return w.match().isGaming(); }, 5.0));
  }
  Player& Racer(Vector3 position, bool computer) {
    Player& runner = Spawn(position);
    // Both references are set before SetIsAI, which takes the current level from the game data to
    // work out the computer's chance.
    runner.applicationController = &w.controller();
    runner.mainGamePlayData = &w.GamePlayData();
    if (computer) runner.SetIsAI();
    return runner;
  }
  // A finish whose goal trigger spans z to z + 4.
  void Finish(float z) {
    SceneObject::Instantiate(*w.GamePlayData().endSetion, {0, 0, z},
                             engine::Quaternion::identity());
  }
};

TEST_F(PlayerMatchTest, TheControllerFillsBothInjectionPoints) {
  Player& runner = Spawn({0, 0, 0});
  // Racer fills these two fields by hand, so this test is what checks the controller's own wiring
  // of them.
  w.controller().ResolveInjection(runner);
  EXPECT_EQ(runner.applicationController.get(), &w.controller());
  EXPECT_EQ(runner.mainGamePlayData.get(), &w.GamePlayData());
}

TEST_F(PlayerMatchTest, LobbyEntryPreparesAFriendPerZoneForEachRunner) {
  MainGamePlayData& data = w.GamePlayData();
  // The fixture has already been through the lobby once, so this is a second entry, and leftovers
  // from the first would show up in the counts below.
  data.OnEnterLobby();
  w.Frames(1);  // the previous lobby's runners and their friends are gone now
  std::size_t zones = 0;
  for (const Ref<StageSection>& section : data.currentSectionList) {
    zones += section->perfectZone->activeSelf() ? 1 : 0;
  }
  ASSERT_EQ(zones, data.currentSectionList.size() - 1) << "all but the first section";
  // The player's runner and the computer's each prepare their own set: n sections have n - 1 zones
  // and so give 2 * (n - 1) sleeping friends.
  EXPECT_EQ(w.world.scenes().CountComponents<Friend>(true), 2 * zones);
  EXPECT_EQ(w.world.scenes().CountComponents<Friend>(false), 0u);
  EXPECT_TRUE(data.player->friendList.empty());
  EXPECT_TRUE(data.aiPlayer->friendList.empty());
}

TEST_F(PlayerMatchTest, TheComputersChanceFollowsTheLevelAndIsLogged) {
  struct Case {
    int level;
    float chance;
    const char* line;
  };
  // The expected chance is 0.35 plus 0.02 a level, never below 0.37 nor above 0.65: level 5 gives
  // 0.45, level 14 gives 0.63, and level 40 stays at 0.65.
  const Case cases[] = {{0, 0.37f, "aiProbability：37%"},  {1, 0.37f, "aiProbability：37%"},
                        {5, 0.45f, "aiProbability：45%"},  {14, 0.63f, "aiProbability：63%"},
                        {15, 0.65f, "aiProbability：65%"}, {40, 0.65f, "aiProbability：65%"}};
  for (const Case& c : cases) {
    w.GamePlayData().SetCurrentLevel(c.level);
    // Opened before Racer, since SetIsAI writes the line, and anew for each case so that an
    // earlier level's message cannot satisfy the check.
    LogCapture log;
    Player& runner = Racer({0, 0, 0}, true);
    EXPECT_TRUE(runner.isAI);
    EXPECT_TRUE(runner.aiKeepChoose);
    EXPECT_NEAR(runner.aiProbability, c.chance, 1e-6f) << c.level;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.line)) << c.level;
  }
}

TEST_F(PlayerMatchTest, UnusableComputerSettingsAreRefused) {
  Player& runner = Spawn({0, 0, 0});
  runner.mainGamePlayData = &w.GamePlayData();
  runner.aiKeepChooseInterval = 0.0f;
  EXPECT_THROW(runner.SetIsAI(), engine::ArgumentError) << "a zero interval would spin";
  // Restored to a usable value so that the next two errors can only come from the probability.
  runner.aiKeepChooseInterval = 2.0f;
  runner.aiProbabilityBase = std::nanf("");
  EXPECT_THROW(runner.SetIsAI(), engine::ArgumentError);
  runner.aiProbabilityBase = 0.9f;
  EXPECT_THROW(runner.SetIsAI(), engine::ArgumentError) << "the base above the maximum";
  // A refused call leaves the runner as it was: it does not become a computer with half its
  // settings applied.
  EXPECT_FALSE(runner.isAI);
}

TEST_F(PlayerMatchTest, TheComputerPicksAtOnceOnEnteringAZone) {
  Play();
  Section(CharacterType::Foot, 0);
  Player& computer = Racer({0, 0, -5}, true);
  // Set after Racer, because SetIsAI works the chance out from the level and would overwrite it.
  computer.aiProbability = 1.0f;
  // Two frames are far shorter than the re-pick interval of about 2 s, so the change has to come
  // from entering the zone.
  Place(computer, 2);
  EXPECT_EQ(computer.characterType, CharacterType::Foot);
  EXPECT_EQ(computer.friendList.size(), 1u) << "a right pick in the zone is a perfect switch";
}

TEST_F(PlayerMatchTest, TheComputerRepicksEveryIntervalOnASectionWhileAMatchIsInPlay) {
  Section(CharacterType::Hand, 0);
  Player& onSection = Racer({0, 0, -5}, true);
  Player& offTrack = Racer({0, 0, -50}, true);
  offTrack.aiProbability = 0.0f;  // any pick it made would show
  Place(onSection, 20);           // a Nose on a Hand section, in the lobby
  // More than two intervals pass, so a timer that ignored the state of the match would have
  // changed the Nose by now.
  w.Seconds(5);
  EXPECT_EQ(onSection.characterType, CharacterType::Nose) << "no match in play";

  Play();
  // Back to a known character, in case a pick was made while the match was starting.
  onSection.SwitchCharacter(static_cast<int>(CharacterType::Nose), false);
  // Any re-pick for a Hand section shows a Hand or, wrongly, a Mouth.
  const double start = w.now();
  ASSERT_TRUE(w.RunUntil([&] { return onSection.characterType != CharacterType::Nose; }, 3.0));
  // One interval of 2 s and three frames of slack.
  EXPECT_LE(w.now() - start, 2.05);
  EXPECT_TRUE(onSection.characterType == CharacterType::Hand ||
              onSection.characterType == CharacterType::Mouth);
  w.Seconds(3);
  EXPECT_EQ(offTrack.characterType, CharacterType::Nose) << "off the track nothing to match";
}

TEST_F(PlayerMatchTest, ThePlayerAtTheGoalWinsEvenWhenItIsDestroyedInTheSameCallback) {
  Play();
  Finish(10);
  // Read before the race, because a win raises the level.
  const int level = w.GamePlayData().CurrentLevel();
  Player& runner = Racer({0, 0, 0}, false);
  runner.sceneObject().AddComponent<SelfDestroyer>().tag = "Goal";
  const Ref<Player> handle(runner);
  Player::SetIsCanMove(true);
  runner.StartMoveTask();
  ASSERT_TRUE(w.RunUntil([&] { return !w.match().isGaming(); }, 5.0));
  EXPECT_FALSE(w.match().isFailed());
  // Gives the destroyed runner time to go and the match logic time to record the result.
  w.Frames(3);
  EXPECT_FALSE(handle);
  EXPECT_EQ(w.GamePlayData().CurrentLevel(), level + 1) << "the match logic saw a win";
  EXPECT_FALSE(Player::isCanMove);
}

TEST_F(PlayerMatchTest, TheComputerAtTheGoalLosesTheMatch) {
  Play();
  Finish(10);
  const int level = w.GamePlayData().CurrentLevel();
  Player& computer = Racer({0, 0, 0}, true);
  Player::SetIsCanMove(true);
  computer.StartMoveTask();
  ASSERT_TRUE(w.RunUntil([&] { return !w.match().isGaming(); }, 5.0));
  EXPECT_TRUE(w.match().isFailed());
  // The same wait as in the winning case, so a level raised by mistake would have shown by now.
  w.Frames(3);
  EXPECT_EQ(w.GamePlayData().CurrentLevel(), level);
}

TEST_F(PlayerMatchTest, OnlyTheFirstRunnerHomeDecidesTheMatch) {
  Play();
  Finish(10);
  Player& runner = Racer({0, 0, 0}, false);
  // Spawned second, so its arrival is handled after the player's. If it counted, it would turn the
  // win into a failure.
  Player& computer = Racer({0, 0, 0}, true);
  runner.transform().SetPosition({0, 0, 11});
  computer.transform().SetPosition({0, 0, 11});
  w.Frames(2);  // both in the goal in the same fixed step, the player's runner first
  EXPECT_FALSE(w.match().isGaming());
  EXPECT_FALSE(w.match().isFailed()) << "the computer arriving after the win changes nothing";
}

}  // namespace
}  // namespace game
