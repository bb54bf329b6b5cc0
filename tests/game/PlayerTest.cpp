#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Errors.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "game/Friend.h"
#include "game/Player.h"
#include "game/RegisterTypes.h"
#include "game/StageSection.h"

namespace game {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

// Counts the trigger enters its object hears, by the other object's name.
class EnterCounter : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override { ++enters[other.name()]; }
  std::map<std::string, int> enters;
};

// Destroys its own object when it enters a trigger with this tag.
class SelfDestroyer : public engine::Component {
 public:
  std::string tag;
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.CompareTag(tag)) engine::Destroy(sceneObject());
  }
};

class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() {
    engine::Random::Seed(16);
    RegisterTypes(engine::TypeRegistry::Global());
    engine::ContentLoader loader(world, engine::TypeRegistry::Global());
    const auto report =
        loader.LoadDirectory(std::filesystem::path(SWAPSPRINT_FIXTURES) / "game/fixtures/runner");
    EXPECT_TRUE(report.ok()) << report.ToString();
    Player::SetIsCanMove(false);
    Frames(1);  // so the first move step sees a frame time
  }
  ~PlayerTest() override { Player::SetIsCanMove(false); }

  void Frames(int count) { driver.Run(count); }

  Player& Spawn(Vector3 position, CharacterType type = CharacterType::Nose) {
    const SceneObject* original = world.assets().FindTemplate("Runner/Runner");
    EXPECT_NE(original, nullptr);
    SceneObject& copy =
        SceneObject::Instantiate(*original, position, engine::Quaternion::identity());
    Player& runner = *copy.GetComponent<Player>();
    runner.SwitchCharacter(static_cast<int>(type), false);
    return runner;
  }

  // A section from `z` to `z + length`, with a transition zone over its first `zone` units
  // (none when 0), built as the track's templates are: the zone's trigger two levels down.
  StageSection& Section(CharacterType type, float z, float length, float zone) {
    SceneObject& root = SceneObject::Create("Section" + std::to_string(sections++));
    root.SetTag("StageSection");
    root.transform().SetPosition({0, 0, z});
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({4, 4, length});
    box.SetCenter({0, 2, length / 2});
    auto& section = root.AddComponent<StageSection>();
    section.characterType = type;
    SceneObject& holder = SceneObject::Create("PerfectZone");
    holder.transform().SetParent(&root.transform(), false);
    section.perfectZone = holder;
    if (zone > 0) {
      SceneObject& trigger = SceneObject::Create(root.name() + "Zone");
      trigger.SetTag("PerfectZone");
      trigger.transform().SetParent(&holder.transform(), false);
      auto& zoneBox = trigger.AddComponent<engine::BoxCollider>();
      zoneBox.SetIsTrigger(true);
      zoneBox.SetSize({4, 4, zone});
      zoneBox.SetCenter({0, 2, zone / 2});
    }
    return section;
  }

  // Places the runner at `z` and lets the triggers see it (fixed steps are 0.02 s long).
  void Place(Player& runner, float z) {
    runner.transform().SetPosition({0, 0, z});
    Frames(2);
  }

  static bool Emitting(const Ref<engine::ParticleEffect>& effect) { return effect->isEmitting(); }
  static std::string State(const Player& runner) {
    return std::string(runner.characterViewStateMachines[static_cast<int>(runner.characterType)]
                           ->GetCurrentStateName(0));
  }

  engine::World world;
  engine::HeadlessDriver driver{world, kFrame};
  int sections = 0;
};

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
  runner.vfxSwitchCharacter->Stop();

  runner.SwitchCharacter(2, false);
  EXPECT_FALSE(Emitting(runner.vfxSwitchCharacter)) << "no effect for the same character";

  runner.SwitchCharacter(9, false);
  EXPECT_EQ(runner.characterType, CharacterType::Foot) << "clamped to the last view";
  runner.SwitchCharacter(-4, false);
  EXPECT_EQ(runner.characterType, CharacterType::Nose) << "clamped to the first view";

  for (int i = 0; i < 40; ++i) {
    runner.SwitchCharacter(0, true);
    const int shown = static_cast<int>(runner.characterType);
    ASSERT_GE(shown, 0);
    ASSERT_LT(shown, 4);
  }
}

TEST_F(PlayerTest, TheSectionShowFollowsTheSectionAndTheCharacter) {
  Section(CharacterType::Mouth, -10, 10, 0);
  Section(CharacterType::Hand, 0, 10, 0);
  Player& runner = Spawn({0, 0, -20});
  EXPECT_EQ(runner.currentStageCharacterType, CharacterType::Empty);
  EXPECT_FALSE(Emitting(runner.vfxHitSparkleArea));
  EXPECT_FALSE(Emitting(runner.vfxStunned));

  Place(runner, -5);  // on the Mouth section as a Nose
  EXPECT_EQ(runner.currentStageCharacterType, CharacterType::Mouth);
  EXPECT_TRUE(Emitting(runner.vfxStunned));
  EXPECT_FALSE(Emitting(runner.vfxHitSparkleArea));
  EXPECT_EQ(State(runner), "Drunk");

  runner.vfxSuckAir->Play();
  runner.SwitchCharacter(static_cast<int>(CharacterType::Mouth), false);
  EXPECT_TRUE(Emitting(runner.vfxHitSparkleArea));
  EXPECT_FALSE(Emitting(runner.vfxStunned));
  EXPECT_FALSE(runner.vfxSuckAir->isPlaying()) << "stopped and cleared on a character change";
  EXPECT_EQ(State(runner), "Running");

  Place(runner, 5);  // onto the Hand section
  EXPECT_EQ(runner.currentStageCharacterType, CharacterType::Hand);
  EXPECT_TRUE(Emitting(runner.vfxStunned));
  EXPECT_FALSE(Emitting(runner.vfxHitSparkleArea));
  EXPECT_EQ(runner.vfxStunned->particleCount(), 0) << "the stunned effect restarted afresh";
}

TEST_F(PlayerTest, ASwitchBeforeTheZoneGivesNothingAtTheZone) {
  Section(CharacterType::Mouth, -10, 10, 0);
  Section(CharacterType::Hand, 0, 20, 5);
  Player& runner = Spawn({0, 0, -5});
  runner.SwitchCharacter(static_cast<int>(CharacterType::Hand), false);
  Place(runner, 2);  // inside the Hand zone, already a Hand
  EXPECT_TRUE(runner.isInTransitionZone);
  runner.SwitchCharacter(static_cast<int>(CharacterType::Hand), false);
  EXPECT_TRUE(runner.friendList.empty());
  EXPECT_FALSE(Emitting(runner.vfxPerfect));
  Place(runner, 8);
  EXPECT_FALSE(runner.isInTransitionZone) << "leaving the zone ends it";
  runner.SwitchCharacter(static_cast<int>(CharacterType::Foot), false);
  runner.SwitchCharacter(static_cast<int>(CharacterType::Hand), false);
  EXPECT_TRUE(runner.friendList.empty()) << "outside the zone a right switch is no perfect one";
}

TEST_F(PlayerTest, AWrongSwitchInTheZoneForfeitsIt) {
  Section(CharacterType::Hand, 0, 20, 5);
  Player& runner = Spawn({0, 0, -5});
  Place(runner, 1);
  ASSERT_TRUE(runner.isInTransitionZone);
  EXPECT_EQ(runner.transitionZonneType, CharacterType::Hand);
  runner.SwitchCharacter(static_cast<int>(CharacterType::Foot), false);
  EXPECT_FALSE(runner.isInTransitionZone);
  runner.SwitchCharacter(static_cast<int>(CharacterType::Hand), false);
  Frames(1);
  EXPECT_TRUE(runner.friendList.empty());
  EXPECT_FALSE(Emitting(runner.vfxPerfect));
}

TEST_F(PlayerTest, APerfectSwitchBoostsFromEighteenToSixOverOneSecondAndAddsAFriend) {
  Section(CharacterType::Mouth, -10, 10, 0);
  Section(CharacterType::Hand, 0, 40, 5);
  Player& runner = Spawn({0, 0, -3});
  Player::SetIsCanMove(true);
  runner.StartMoveTask();
  driver.RunUntil([&] { return runner.isInTransitionZone; }, 120);
  ASSERT_TRUE(runner.isInTransitionZone);
  const Vector3 spawn = runner.transform().position() + Vector3(0, 2.4f, 0);
  runner.SwitchCharacter(static_cast<int>(CharacterType::Hand), false);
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
    runner.isInTransitionZone = true;
    runner.transitionZonneType = i % 2 == 0 ? CharacterType::Hand : CharacterType::Foot;
    runner.SwitchCharacter(static_cast<int>(runner.transitionZonneType), false);
  }
  ASSERT_EQ(runner.friendList.size(), 3u);
  EXPECT_EQ(runner.friendList[0]->followTarget.get(), runner.friendSeats[0].get());
  EXPECT_EQ(runner.friendList[1]->followTarget.get(), runner.friendSeats[1].get());
  EXPECT_EQ(runner.friendList[2]->followTarget.get(), runner.friendSeats[1].get());
}

TEST_F(PlayerTest, AWrongSectionSlowsTheRunnerFromTheNextFrameAndTheRoutineEndsForGood) {
  Section(CharacterType::Mouth, -10, 10, 0);
  Section(CharacterType::Hand, 0, 40, 0);
  Player& runner = Spawn({0, 0, -5}, CharacterType::Mouth);
  Player::SetIsCanMove(true);
  runner.StartMoveTask();
  float z = runner.transform().position().z;
  driver.RunUntil(
      [&] {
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
  EXPECT_NEAR(runner.transform().position().z - z, 4.0f * kFrame, 1e-4f);

  Player::SetIsCanMove(false);
  Frames(1);
  Player::SetIsCanMove(true);
  z = runner.transform().position().z;
  Frames(10);
  EXPECT_FLOAT_EQ(runner.transform().position().z, z) << "the routine does not restart itself";
}

TEST_F(PlayerTest, PassingThroughTriggersAtSixtyHertzFiresEachEnterOnce) {
  for (int i = 0; i < 4; ++i) {
    Section(i % 2 == 0 ? CharacterType::Mouth : CharacterType::Hand, -10.0f + 8.0f * i, 8, 2);
  }
  Player& runner = Spawn({0, 0, -10}, CharacterType::Mouth);
  auto& counter = runner.sceneObject().AddComponent<EnterCounter>();
  Player::SetIsCanMove(true);
  runner.StartMoveTask();
  Frames(7 * 60);
  ASSERT_GT(runner.transform().position().z, 23.0f) << "past the last section";
  for (int i = 0; i < 4; ++i) {
    const std::string section = "Section" + std::to_string(i);
    EXPECT_EQ(counter.enters[section], 1) << section;
    EXPECT_EQ(counter.enters[section + "Zone"], 1) << section;
  }
}

TEST_F(PlayerTest, TheComputersWrongPicksAreOnlyMouthOrHand) {
  Player& runner = Spawn({0, 0, 0});
  runner.aiProbability = 0.0f;
  std::map<CharacterType, int> picks;
  for (int i = 0; i < 400; ++i) {
    const auto target = static_cast<CharacterType>(i % 4);
    runner.AIChoose(target);
    EXPECT_NE(runner.characterType, target);
    ++picks[runner.characterType];
  }
  EXPECT_EQ(picks.size(), 2u);
  EXPECT_GT(picks[CharacterType::Mouth], 0);
  EXPECT_GT(picks[CharacterType::Hand], 0);

  runner.aiProbability = 0.37f;
  int right = 0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    const auto target = static_cast<CharacterType>(i % 4);
    runner.AIChoose(target);
    right += runner.characterType == target ? 1 : 0;
  }
  EXPECT_NEAR(static_cast<float>(right) / kDraws, 0.37f, 0.02f);
}

TEST_F(PlayerTest, AComputerWithTooFewViewsIsRefusedRatherThanLoopingForever) {
  Player& runner = Spawn({0, 0, 0});
  runner.characterView.resize(3);
  runner.aiProbability = 0.0f;
  EXPECT_THROW(runner.AIChoose(CharacterType::Mouth), engine::InvalidOperationError);
}

TEST_F(PlayerTest, TheHitPunchIsKeptAndRestarted) {
  Player& runner = Spawn({0, 0, 0});
  engine::Transform& root = *runner.characterViewRoot;
  runner.HitRightShow();
  EXPECT_TRUE(Emitting(runner.vfxHeartExplosion));
  Frames(6);
  EXPECT_GT(Vector3::Distance(root.localScale(), Vector3::one()), 0.001f);
  Frames(30);
  EXPECT_NEAR(Vector3::Distance(root.localScale(), Vector3::one()), 0.0f, 1e-4f);
  const engine::Tween kept = runner.rightTween;
  EXPECT_TRUE(kept.IsActive()) << "kept after completing";
  runner.HitRightShow();
  EXPECT_EQ(runner.rightTween, kept) << "the same tween, restarted";
  Frames(6);
  EXPECT_GT(Vector3::Distance(root.localScale(), Vector3::one()), 0.001f);
}

TEST_F(PlayerTest, SetAnimationWithoutAStateMachineIsOutOfRange) {
  Player& runner = Spawn({0, 0, 0});
  runner.characterViewStateMachines.resize(2);
  runner.SwitchCharacter(3, false);
  EXPECT_THROW(runner.SetAnimation("Jump"), engine::ArgumentOutOfRangeError);
  runner.SwitchCharacter(1, false);
  runner.SetAnimation("Jump");
  EXPECT_EQ(State(runner), "Jump");
}

TEST_F(PlayerTest, UnusableSpeedsAreRefusedBeforeMoving) {
  Player& runner = Spawn({0, 0, 0});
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
  Frames(40);  // all three follow on their own now
  const std::vector<Ref<Friend>> friends = runner.friendList;
  for (const auto& buddy : friends) ASSERT_EQ(buddy->transform().parent(), nullptr);
  engine::Destroy(friends[1]->sceneObject());  // one destroyed elsewhere
  Frames(1);
  engine::Destroy(runner.sceneObject());
  Frames(2);
  for (const auto& buddy : friends) EXPECT_FALSE(buddy);
}

TEST_F(PlayerTest, ARunnerDestroyedMidBoostLeavesItsTweensAndRoutinesHarmless) {
  Section(CharacterType::Hand, 0, 40, 5);
  Player& runner = Spawn({0, 0, -1});
  const Ref<Player> handle(runner);
  Player::SetIsCanMove(true);
  runner.StartMoveTask();
  driver.RunUntil([&] { return runner.isInTransitionZone; }, 60);
  runner.SwitchCharacter(static_cast<int>(CharacterType::Hand), false);
  runner.HitRightShow();
  const Ref<Friend> buddy = runner.friendList.at(0);
  engine::Destroy(runner.sceneObject());
  Frames(90);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(buddy);
}

TEST_F(PlayerTest, ARunnerDestroyedInsideItsOwnTriggerCallbackGoesCleanly) {
  Section(CharacterType::Mouth, 0, 10, 5);
  Player& runner = Spawn({0, 0, -2});
  runner.sceneObject().AddComponent<SelfDestroyer>().tag = "PerfectZone";
  const Ref<Player> handle(runner);
  Player::SetIsCanMove(true);
  runner.StartMoveTask();
  Frames(60);
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace game
