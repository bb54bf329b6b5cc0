#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/CharacterType.h"
#include "game/FlowerPart.h"
#include "game/Player.h"
#include "tests/game/PropsWorld.h"

namespace game {
namespace {

using engine::MeshRenderer;
using engine::ParticleEffect;
using engine::SceneObject;
using engine::Vector3;

constexpr int kPetals = 3;

class FlowerPartTest : public ::testing::Test {
 protected:
  // Each HitRightShow of the runner leaves one long-lived particle of its heart effect.
  static void CountHearts(Player& runner) {
    ParticleEffect& heart = *runner.vfxHeartExplosion;
    heart.SetCapacity(16);
    heart.SetEmissionRate(0);
    heart.SetBursts({{0.0f, 1}});
    heart.SetDuration(0.01f);
    heart.SetLifetime(30.0f);
    heart.SetLoop(false);
  }
  static int Hearts(const Player& runner) { return runner.vfxHeartExplosion->particleCount(); }

  MeshRenderer& Petal(int i) const {
    return *flower.transform().Find("Petal" + std::to_string(i))->GetComponent<MeshRenderer>();
  }
  int HiddenPetals() const {
    int hidden = 0;
    for (int i = 0; i < kPetals; ++i) hidden += Petal(i).enabled() ? 0 : 1;
    return hidden;
  }
  ParticleEffect& Break() const {
    return *flower.transform().Find("Break")->GetComponent<ParticleEffect>();
  }

  // Runs frames until the runner's suck-air effect plays: the contact. Returns the runner's
  // position at the contact (it moves after the frame's contacts).
  Vector3 RunToContact(Player& runner) {
    for (int frame = 0; frame < 120; ++frame) {
      const Vector3 before = runner.transform().position();
      w.Frames();
      if (runner.vfxSuckAir->isPlaying()) return before;
    }
    ADD_FAILURE() << "the runner never reached the flower";
    return {};
  }

  PropsWorld w;
  SceneObject& flower = w.Prop("Flower", {0, 0, 0});
};

TEST_F(FlowerPartTest, WrongRunnerBreaksItOnceAndEveryPieceVanishesAtOnce) {
  Player& runner = w.RunningRunner(CharacterType::Hand, {0, 0, -3});
  CountHearts(runner);
  ASSERT_TRUE(w.driver.RunUntil([&] { return HiddenPetals() > 0; }, 120));
  EXPECT_EQ(HiddenPetals(), kPetals);
  EXPECT_EQ(Break().particleCount(), 4) << "one burst";
  EXPECT_EQ(Break().transform().position(), flower.transform().Find("Stem")->position());
  for (int frame = 0; frame < 20; ++frame) {
    w.Frames();
    EXPECT_LE(Break().particleCount(), 4) << "no second break while the runner passes";
  }
  EXPECT_EQ(Hearts(runner), 0);
  EXPECT_FALSE(runner.vfxSuckAir->isPlaying());
}

TEST_F(FlowerPartTest, NoseRunnerDrawsThePiecesInOneByOneWithAHitEach) {
  Player& runner = w.RunningRunner(CharacterType::Nose, {0, 0, -3});
  CountHearts(runner);
  const Vector3 contact = RunToContact(runner);
  const auto& machine = runner.characterViewStateMachines[static_cast<int>(CharacterType::Nose)];
  EXPECT_EQ(machine->GetCurrentStateName(0), "Fall");
  EXPECT_EQ(Break().particleCount(), 0);

  std::array<int, kPetals> hiddenAt{};
  std::array<Vector3, kPetals> landedAt{};
  for (int frame = 1; frame <= 60; ++frame) {
    w.Frames();
    for (int i = 0; i < kPetals; ++i) {
      if (hiddenAt[i] == 0 && !Petal(i).enabled()) {
        hiddenAt[i] = frame;
        landedAt[i] = Petal(i).transform().position();
        EXPECT_EQ(Hearts(runner), HiddenPetals()) << "one correct hit per arrival";
      }
    }
  }
  const Vector3 goal = contact + Vector3(0, 0, FlowerPart::kFlightAhead);
  for (int i = 0; i < kPetals; ++i) {
    SCOPED_TRACE(i);
    ASSERT_GT(hiddenAt[i], 0);
    // 0.2 s of flight after i x 0.15 s, counted from the contact frame's tween pass.
    EXPECT_NEAR(hiddenAt[i], 11 + 9 * i, 1);
    EXPECT_LT(Vector3::Distance(landedAt[i], goal), 1e-4f) << "the point fixed at contact";
    EXPECT_NEAR(Petal(i).transform().localScale().x, 0.4f * FlowerPart::kFlightShrink, 1e-5f);
    EXPECT_NE(Petal(i).transform().rotation(), engine::Quaternion::identity()) << "it spun";
  }
  EXPECT_EQ(Hearts(runner), kPetals);
  EXPECT_GT(Vector3::Distance(runner.transform().position(), contact), 3.0f)
      << "the runner moved on; the pieces did not follow it";
}

// The goal lies ahead along the runner's own forward, not the world's: a runner turned to face
// +x (it still runs along +z) draws the pieces to 3 units on its +x side.
TEST_F(FlowerPartTest, PiecesFlyAheadAlongTheRunnersOwnForward) {
  Player& runner = w.RunningRunner(CharacterType::Nose, {0, 0, -3});
  runner.transform().SetEulerAngles({0, 90, 0});
  const Vector3 contact = RunToContact(runner);
  w.Frames(60);
  const Vector3 goal = contact + runner.transform().forward() * FlowerPart::kFlightAhead;
  ASSERT_LT(Vector3::Distance(goal, contact + Vector3(FlowerPart::kFlightAhead, 0, 0)), 1e-4f);
  for (int i = 0; i < kPetals; ++i) {
    EXPECT_LT(Vector3::Distance(Petal(i).transform().position(), goal), 1e-4f) << i;
  }
}

// Each piece shrinks to 0.3 x the local scale it has when its own move starts, not the one it
// had at the contact: the last piece, grown while it waits its turn, ends at 0.3 x its new size.
TEST_F(FlowerPartTest, ShrinkIsTakenFromTheScaleAtTheStartOfThePiecesMove) {
  Player& runner = w.RunningRunner(CharacterType::Nose, {0, 0, -3});
  RunToContact(runner);
  const int last = kPetals - 1;
  Petal(last).transform().SetLocalScale({1, 1, 1});  // before its move starts, 0.3 s on
  w.Frames(60);
  ASSERT_FALSE(Petal(last).enabled());
  EXPECT_NEAR(Petal(last).transform().localScale().x, FlowerPart::kFlightShrink, 1e-5f);
  EXPECT_NEAR(Petal(0).transform().localScale().x, 0.4f * FlowerPart::kFlightShrink, 1e-5f);
}

TEST_F(FlowerPartTest, RunnerDestroyedMidFlightLeavesThePiecesToLandAlone) {
  Player& runner = w.RunningRunner(CharacterType::Nose, {0, 0, -3});
  RunToContact(runner);
  engine::Destroy(runner.sceneObject());
  w.Frames(40);
  EXPECT_EQ(HiddenPetals(), kPetals);
}

TEST_F(FlowerPartTest, FlowerDestroyedMidFlightEndsTheFlightWithoutFurtherHits) {
  Player& runner = w.RunningRunner(CharacterType::Nose, {0, 0, -3});
  CountHearts(runner);
  RunToContact(runner);
  ASSERT_TRUE(w.driver.RunUntil([&] { return HiddenPetals() == 1; }, 30));
  engine::Destroy(flower);  // as cleaning the stage does
  w.Frames(40);
  EXPECT_EQ(Hearts(runner), 1);
}

TEST_F(FlowerPartTest, TwoRunnersThroughOneFlowerEachGetEveryArrival) {
  Player& first = w.RunningRunner(CharacterType::Nose, {0, 0, -3});
  Player& second = w.RunningRunner(CharacterType::Nose, {0, 0, -6});
  CountHearts(first);
  CountHearts(second);
  w.Frames(150);
  EXPECT_EQ(Hearts(first), kPetals);
  EXPECT_EQ(Hearts(second), kPetals);
}

}  // namespace
}  // namespace game
