/*
 * Checks that a TweenPlayer turns its list of steps into a sequence and plays it, with steps
 * loaded from a sample scene or set in code. Each test puts a player into a World, steps frames of
 * 0.25 s, and reads the target's transform or the sequence the player hands out. A player must
 * refuse a list with a bad step as a whole, and its sequence must end with it and stay apart from
 * that of a copy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenPlayer.h"
#include "tests/engine/math/NearlyEqual.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class TweenPlayerTest : public testing::Test {
 protected:
  // Runs before each test body, so the types are registered by the time a ContentLoader is given
  // the registry.
  void SetUp() override { RegisterEngineTypes(registry); }

  // Looks at root objects only, not at their children. It returns a reference, so a missing name
  // throws instead of giving null.
  SceneObject& Root(Scene& scene, const std::string& name) {
    for (SceneObject* root : scene.GetRootObjects()) {
      if (root->name() == name) return *root;
    }
    throw std::runtime_error("no root " + name);
  }

  // Declared before the world, so it is built first and destroyed last.
  TypeRegistry registry;
  World world;
};

// The sample a newcomer reads first: a sequence of appended, joined and inserted tweens.
TEST_F(TweenPlayerTest, SampleScenePlaysItsSequence) {
  ContentLoader loader(world, registry);
  // The fixtures directory and `content` share a parent, hence the step up before the way down.
  const fs::path sample =
      fs::path(SWAPSPRINT_FIXTURES).parent_path() / "content/samples/TweenSample.json";
  const ContentReport report = loader.LoadFiles({sample});
  ASSERT_TRUE(report.ok()) << report.ToString();
  Scene& scene = world.scenes().LoadScene("TweenSample");
  Transform& ball = Root(scene, "Ball").transform();
  Transform& box = Root(scene, "Box").transform();
  auto& player = *Root(scene, "Director").GetComponent<TweenPlayer>();

  // `frame` is a total on the world's clock, not a number of steps to add: the second moment needs
  // only two more steps to reach frame 4, at 1.0 s.
  struct Moment {
    int frame;  // of 0.25 s
    float ballY;
    float boxScale;
  };
  // Ball rises and box grows together over the first second; the punch inserted at 0.5 s
  // shakes the box and leaves it where it was.
  for (const Moment& m : {Moment{2, 1.0f, 1.5f}, Moment{4, 2.0f, 2.0f}}) {
    while (world.clock().frameCount() < m.frame) world.Step(0.25f);
    EXPECT_NEAR(ball.localPosition().y, m.ballY, 1e-5f) << m.frame;
    EXPECT_TRUE(NearlyEqual(box.localScale(), Vector3::one() * m.boxScale)) << m.frame;
  }
  EXPECT_TRUE(NearlyEqual(box.localPosition(), {3.0f, 0.0f, 0.0f}));
  // Then the ball turns, waits a quarter second, and bounces back down.
  world.Step(0.25f);
  world.Step(0.25f);
  EXPECT_TRUE(SameRotation(ball.localRotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f)));
  world.Step(0.25f);
  EXPECT_NEAR(ball.localPosition().y, 2.0f, 1e-5f);
  EXPECT_TRUE(player.isPlaying());
  world.Step(0.25f);
  world.Step(0.25f);
  EXPECT_TRUE(NearlyEqual(ball.localPosition(), Vector3::zero()));
  // Four frames to rise, two to turn, one to wait and two to fall: by the ninth, at 2.25 s, the
  // player has stopped and counted one completion.
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.completions(), 1);
}

TEST_F(TweenPlayerTest, StepsWithoutTargetsOrWithBadNumbersPlayNothing) {
  SceneObject& object = SceneObject::Create("director");
  auto& player = object.AddComponent<TweenPlayer>();
  // Keeps the player from starting by itself when the world steps, so only the Play calls below
  // matter.
  player.playOnStart = false;
  TweenStep good;
  good.target = Ref<SceneObject>(object);
  good.value = {5.0f, 0.0f, 0.0f};
  TweenStep bad = good;
  bad.delay = -1.0f;
  // The good step comes first on purpose: it must not play when a later one is refused.
  player.steps = {good, bad};
  EXPECT_THROW(player.Play(), ArgumentError);
  // A default step has no target.
  player.steps = {good, TweenStep{}};
  EXPECT_THROW(player.Play(), ArgumentError);
  // Two seconds in which a tween left over from the good step would show.
  for (int i = 0; i < 8; ++i) world.Step(0.25f);
  EXPECT_EQ(object.transform().localPosition(), Vector3::zero());
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(TweenPlayerTest, DestroyingThePlayerStopsItsSequence) {
  SceneObject& object = SceneObject::Create("director");
  auto& player = object.AddComponent<TweenPlayer>();
  TweenStep step;
  // The step moves another object, which survives, so the sequence can end only because its player
  // is destroyed.
  step.target = Ref<SceneObject>(SceneObject::Create("ball"));
  player.steps = {step};
  world.Step(0.25f);
  // The handle is copied out now, since the player cannot be asked once it is gone.
  const Sequence sequence = player.sequence();
  ASSERT_TRUE(sequence.IsPlaying());
  DestroyNow(object);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenPlayerTest, AnInstantiatedCopyPlaysItsOwnSequenceAndLeavesTheOriginalsAlone) {
  SceneObject& object = SceneObject::Create("director");
  auto& player = object.AddComponent<TweenPlayer>();
  TweenStep step;
  step.target = Ref<SceneObject>(SceneObject::Create("ball"));
  // Long enough to be still running after both frames stepped below.
  step.duration = 2.0f;
  player.steps = {step};
  world.Step(0.25f);
  const Sequence original = player.sequence();
  ASSERT_TRUE(original.IsPlaying());
  // The copy takes over the steps but not the running sequence, and starts its own in the next
  // frame.
  SceneObject& copy = SceneObject::Instantiate(object);
  auto& copied = *copy.GetComponent<TweenPlayer>();
  EXPECT_FALSE(copied.sequence().IsActive()) << "a copy has played nothing yet";
  world.Step(0.25f);
  EXPECT_TRUE(copied.sequence().IsPlaying());
  EXPECT_NE(copied.sequence(), original);
  EXPECT_TRUE(original.IsPlaying()) << "the copy's start must not kill the original's sequence";
  DestroyNow(copy);
  EXPECT_TRUE(original.IsPlaying()) << "nor its destruction";
}

}  // namespace
}  // namespace engine
