/*
 * Checks how a rigidbody turns forces, settings and transform changes into motion, mostly by
 * running single fixed steps and comparing the result with hand calculation. Each test builds its
 * own world and sets up the body before stepping, because pushes and moves take effect in the step
 * that follows. Later tests cover switching between kinematic and dynamic, and input that must be
 * refused or survived.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// A frame of 0.025 s runs exactly one fixed step of 0.02 s.
constexpr float kOneStepFrame = 0.025f;

// `push` is called once before the step, after the mass is set and gravity is switched off, so a
// case may override either.
struct ForceCase {
  const char* label;
  std::function<void(Rigidbody&)> push;
  Vector3 velocity;  // after one step, mass 2, no gravity
};

TEST(RigidbodyTest, ForceModesChangeTheVelocityOverOneStep) {
  const Vector3 push(10, 0, 0);
  // With mass 2 and a step of 0.02 s, a push of 10 gives 10 / 2 × 0.02 = 0.1 as a force, 10 × 0.02
  // = 0.2 as an acceleration, 10 / 2 = 5 as an impulse and 10 as a velocity change.
  const ForceCase cases[] = {
      {"force: push / mass × step", [&](Rigidbody& b) { b.AddForce(push); }, {0.1f, 0, 0}},
      {"acceleration: push × step",
       [&](Rigidbody& b) { b.AddForce(push, ForceMode::Acceleration); },
       {0.2f, 0, 0}},
      {"impulse: push / mass",
       [&](Rigidbody& b) { b.AddForce(push, ForceMode::Impulse); },
       {5, 0, 0}},
      {"velocity change: push",
       [&](Rigidbody& b) { b.AddForce(push, ForceMode::VelocityChange); },
       {10, 0, 0}},
      {"forces of one step add up",
       [&](Rigidbody& b) {
         // The impulse adds 10 / 2 = 5 and the velocity change takes away 5, so modes with and
         // without mass must meet in one sum.
         b.AddForce(push, ForceMode::Impulse);
         b.AddForce(push * -0.5f, ForceMode::VelocityChange);
       },
       {0, 0, 0}},
      {"gravity on", [](Rigidbody& b) { b.SetUseGravity(true); }, {0, -9.81f * 0.02f, 0}},
      {"drag scales by 1 / (1 + drag × step)",
       [](Rigidbody& b) {
         // The divisor is 1 + 5 × 0.02 = 1.1, which leaves a velocity of about 9.09.
         b.SetVelocity({10, 0, 0});
         b.SetDrag(5);
       },
       {10 / 1.1f, 0, 0}},
      {"a frozen axis does not move",
       [&](Rigidbody& b) {
         // Only x is frozen, so the x part of the push is lost and the y part arrives in full.
         b.SetConstraints(RigidbodyConstraints::FreezePositionX);
         b.AddForce(push + Vector3(0, 10, 0), ForceMode::VelocityChange);
       },
       {0, 10, 0}},
  };
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(c.label);
    World world;
    SceneObject& ball = SceneObject::Create("Ball");
    ball.AddComponent<SphereCollider>();
    auto& body = ball.AddComponent<Rigidbody>();
    body.SetMass(2);
    body.SetUseGravity(false);
    c.push(body);

    world.Step(kOneStepFrame);

    EXPECT_NEAR(body.velocity().x, c.velocity.x, 1e-3f);
    EXPECT_NEAR(body.velocity().y, c.velocity.y, 1e-3f);
    EXPECT_NEAR(body.velocity().z, c.velocity.z, 1e-3f);
    // The step moves the body by its new velocity and writes the transform.
    const Vector3 moved = ball.transform().position();
    // The body started at rest, so moving it by its old velocity would give zero. Using the new
    // one, the plain force case moves 0.1 × 0.02 = 0.002.
    EXPECT_NEAR(moved.x, c.velocity.x * 0.02f, 1e-4f);
    EXPECT_NEAR(moved.y, c.velocity.y * 0.02f, 1e-4f);

    world.Step(kOneStepFrame);
    // The label decides whether this check runs, so renaming a case can silently drop it. The
    // prefix also matches the case whose forces cancel, where the velocity stays zero.
    if (std::string(c.label).starts_with("force") ||
        std::string(c.label).starts_with("acceleration")) {
      // Nothing is pushed again, so the first case must stay at 0.1. A force that was not cleared
      // after its step would make it 0.2.
      EXPECT_NEAR(body.velocity().x, c.velocity.x, 1e-3f) << "a force lasts one step";
    }
  }
}

TEST(RigidbodyTest, KinematicBodyFollowsItsTransformAndMovePosition) {
  World world;
  SceneObject& runner = SceneObject::Create("Runner");
  runner.AddComponent<BoxCollider>();
  auto& body = runner.AddComponent<Rigidbody>();
  body.SetIsKinematic(true);
  world.Step(kOneStepFrame);
  EXPECT_EQ(runner.transform().position(), Vector3::zero()) << "gravity leaves it alone";

  body.MovePosition(Vector3(0, 0, 1));
  world.Step(kOneStepFrame);
  EXPECT_EQ(runner.transform().position(), Vector3(0, 0, 1));
  // The body covers 1 unit in one step of 0.02 s, so its velocity reads 50.
  EXPECT_NEAR(body.velocity().z, 1.0f / 0.02f, 1e-2f);

  body.MoveRotation(Quaternion::Euler(0, 90, 0));
  world.Step(kOneStepFrame);
  // A turn of 90 degrees about y takes forward from +z to +x, and a dot product of 1 means the two
  // directions agree.
  EXPECT_NEAR(Vector3::Dot(runner.transform().forward(), Vector3(1, 0, 0)), 1.0f, 1e-5f);
  EXPECT_EQ(runner.transform().position(), Vector3(0, 0, 1)) << "the position stays";
}

TEST(RigidbodyTest, FrozenRotationAxesDoNotTurn) {
  World world;
  SceneObject& ball = SceneObject::Create("Ball");
  ball.AddComponent<SphereCollider>();
  auto& body = ball.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  // Without damping, y must keep its full 2, so a loss there could only come from the constraint
  // touching the wrong axis.
  body.SetAngularDrag(0);
  body.SetConstraints(RigidbodyConstraints::FreezeRotationX);
  body.SetAngularVelocity({3, 2, 0});
  world.Step(kOneStepFrame);
  EXPECT_EQ(body.angularVelocity().x, 0.0f);
  EXPECT_NEAR(body.angularVelocity().y, 2.0f, 1e-4f);
  // A turn about y keeps forward in the horizontal plane, so its dot product with up stays zero.
  // Any turn about x would tilt it.
  EXPECT_NEAR(Vector3::Dot(ball.transform().forward(), Vector3(0, 1, 0)), 0.0f, 1e-5f)
      << "it turns about y alone";
}

TEST(RigidbodyTest, ABodyMadeKinematicAtRunTimeStopsFallingAndFallsAgainOnceDynamic) {
  World world;
  SceneObject& ball = SceneObject::Create("Ball");
  ball.AddComponent<SphereCollider>();
  auto& body = ball.AddComponent<Rigidbody>();
  for (int i = 0; i < 5; ++i) world.Step(kOneStepFrame);
  const float fallen = ball.transform().position().y;
  ASSERT_LT(fallen, 0.0f);

  body.SetIsKinematic(true);
  for (int i = 0; i < 5; ++i) world.Step(kOneStepFrame);
  // Exact equality is intended: the falling speed must be dropped at the switch, not carried on
  // for even one step.
  EXPECT_EQ(ball.transform().position().y, fallen);
  EXPECT_EQ(body.velocity(), Vector3::zero()) << "a kinematic body's velocity is its moves'";

  body.SetIsKinematic(false);
  world.Step(kOneStepFrame);
  EXPECT_LT(ball.transform().position().y, fallen);
}

TEST(RigidbodyTest, DynamicBodyPushedByAKinematicOneMoves) {
  World world;
  SceneObject& pusher = SceneObject::Create("Pusher");
  pusher.AddComponent<BoxCollider>();
  pusher.AddComponent<Rigidbody>().SetIsKinematic(true);
  SceneObject& crate = SceneObject::Create("Crate");
  // The unit boxes start 0.2 apart. The pusher advances 20 × 0.05 = 1 in all, so its front face
  // ends at z = 1.5 and a crate that gave way properly has its centre well past that.
  crate.transform().SetPosition(Vector3(0, 0, 1.2f));
  crate.AddComponent<BoxCollider>();
  crate.AddComponent<Rigidbody>().SetUseGravity(false);
  for (int i = 0; i < 20; ++i) {
    pusher.transform().Translate(Vector3(0, 0, 0.05f));
    world.Step(kOneStepFrame);
  }
  EXPECT_GT(crate.transform().position().z, 1.5f);
}

TEST(RigidbodyTest, RefusesValuesOutOfRangeAndKeepsTheOldOnes) {
  World world;
  SceneObject& object = SceneObject::Create("Body");
  auto& body = object.AddComponent<Rigidbody>();
  auto& box = object.AddComponent<BoxCollider>();
  auto& sphere = object.AddComponent<SphereCollider>();
  auto& capsule = object.AddComponent<CapsuleCollider>();
  // The list mixes values that are finite but out of range, such as a zero mass or an unknown
  // axis, with NaN and infinity. One bad component is enough to refuse a whole vector, and a
  // quaternion of zeros is refused because it has no direction to normalize.
  const std::function<void()> refused[] = {
      [&] { body.SetMass(0); },
      [&] { body.SetMass(-1); },
      [&] { body.SetMass(NAN); },
      [&] { body.SetDrag(-0.5f); },
      [&] { body.SetAngularDrag(INFINITY); },
      [&] {
        body.SetVelocity({NAN, 0, 0});
      },
      [&] {
        body.SetAngularVelocity({0, -INFINITY, 0});
      },
      [&] {
        body.AddForce({0, NAN, 0}, ForceMode::Impulse);
      },
      [&] {
        body.MovePosition({INFINITY, 0, 0});
      },
      [&] { body.MoveRotation(Quaternion(0, 0, 0, 0)); },
      [&] {
        box.SetSize({1, 0, 1});
      },
      [&] {
        box.SetSize({1, NAN, 1});
      },
      [&] { sphere.SetRadius(0); },
      [&] {
        sphere.SetCenter({0, 0, NAN});
      },
      [&] { capsule.SetRadius(-1); },
      [&] { capsule.SetHeight(NAN); },
      [&] { capsule.SetDirection(static_cast<Axis>(7)); },
  };
  for (std::size_t i = 0; i < std::size(refused); ++i) {
    SCOPED_TRACE(i);
    EXPECT_THROW(refused[i](), ArgumentOutOfRangeError);
  }
  // The first refusals would have left other values here if a setter stored its argument before
  // checking it.
  EXPECT_EQ(body.mass(), 1.0f);
  EXPECT_EQ(body.drag(), 0.0f);
  EXPECT_EQ(body.velocity(), Vector3::zero());
  EXPECT_EQ(box.size(), Vector3::one());
  EXPECT_EQ(sphere.radius(), 0.5f);
  // A step after the refusals shows that nothing bad reached the simulation either, where a NaN
  // would spread into the position.
  world.Step(kOneStepFrame);
  EXPECT_TRUE(std::isfinite(object.transform().position().y));
}

// The transform accepts any scale; a body whose scale was briefly not finite must come back
// whole once it is sound again, not fall through the ground or turn to NaN.
TEST(RigidbodyTest, AScaleBrieflyNotFiniteLeavesTheBodyWhole) {
  for (const float bad : {INFINITY, -INFINITY, NAN}) {
    SCOPED_TRACE(bad);
    World world;
    SceneObject& ground = SceneObject::Create("Ground");
    ground.AddComponent<BoxCollider>().SetSize({4, 1, 4});  // top at y = 0.5
    SceneObject& ball = SceneObject::Create("Ball");
    ball.transform().SetPosition({0, 3, 0});
    // The offset lifts the sphere above the object's origin, so at rest the origin is at 0.5 + 0.5
    // - 0.1 = 0.9.
    ball.AddComponent<SphereCollider>().SetCenter({0, 0.1f, 0});
    auto& body = ball.AddComponent<Rigidbody>();
    // The ball is already simulated and falling when its scale goes bad, so the change meets a
    // live body.
    for (int i = 0; i < 5; ++i) world.Step(kOneStepFrame);

    ball.transform().SetLocalScale({bad, 1, 1});
    for (int i = 0; i < 5; ++i) world.Step(kOneStepFrame);
    // The ball goes back above the ground before its scale is mended, as the steps in between may
    // have moved it. The 200 frames that follow are 5 s, enough to land and settle.
    ball.transform().SetPosition({0, 3, 0});
    ball.transform().SetLocalScale(Vector3::one());
    for (int i = 0; i < 200; ++i) world.Step(kOneStepFrame);

    EXPECT_NEAR(ball.transform().position().y, 0.9f, 0.05f) << "it rests on the ground";
    EXPECT_LT(body.velocity().magnitude(), 0.05f);
  }
}

TEST(RigidbodyTest, CapsuleHeightNeverFallsBelowItsDiameter) {
  // The collider stands alone, without an object or a world, since its shape follows from its own
  // settings.
  CapsuleCollider capsule;
  capsule.SetRadius(1);
  capsule.SetHeight(0.5f);
  // A radius of 1 needs a height of at least 2 to hold both round ends, so the 0.5 is accepted but
  // the shape uses 2.
  EXPECT_EQ(capsule.shape().height, 2.0f);
}

}  // namespace
}  // namespace engine
