/*
 * Runs a physics sample from content for a few simulated seconds and checks both the path and the
 * end state. The types are registered before the loader reads the file. A recorder on the gate
 * logs trigger events as the ball passes, and the ball's height and speed then show where it came
 * to rest.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/physics/TriggerRecorder.h"

namespace engine {
namespace {

using physics_test::Collapsed;
using physics_test::TriggerRecorder;
using Lines = std::vector<std::string>;

// content/samples/PhysicsBallOnBox.json: a ball drops through a trigger and comes to rest on a
// box.
TEST(PhysicsSampleTest, BallFallsThroughTheGateAndRestsOnTheBox) {
  TypeRegistry registry;
  RegisterEngineTypes(registry);
  World world;
  ContentLoader loader(world, registry);
  const auto sample = std::filesystem::path(SWAPSPRINT_FIXTURES).parent_path() /
                      "content/samples/PhysicsBallOnBox.json";
  const ContentReport report = loader.LoadFiles({sample});
  ASSERT_TRUE(report.ok()) << report.ToString();
  world.scenes().LoadScene("PhysicsBallOnBox");
  Lines gateLog;
  // The recorder is attached before the first step, so the ball's entry cannot be missed.
  SceneObject::Find("Gate")->AddComponent<TriggerRecorder>(&gateLog);
  SceneObject& ball = *SceneObject::Find("Ball");

  // 240 frames at 60 a second give the ball 4 s to fall and settle.
  for (int frame = 0; frame < 240; ++frame) world.Step(1.0f / 60.0f);

  EXPECT_EQ(Collapsed(gateLog), (Lines{"Gate enter Ball", "Gate stay Ball", "Gate exit Ball"}));
  EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f) << "resting on the box's top at 0.5";
  // The low speed rules out a ball that merely passes the resting height when the run ends.
  EXPECT_LT(ball.GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f);
}

}  // namespace
}  // namespace engine
