/*
 * Runs one virtual camera through its steps within a frame: follow the target, damp the movement,
 * let extensions rewrite the position, then aim and pass the pose to the main camera. The tests
 * read both the camera's own state and the main camera's transform. The order matters, since
 * aiming before the extensions would leave the view pointing past the target. Hostile cases
 * follow: targets that are not finite, a hook that destroys its camera, and setters given bad
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/camera/CameraAxisLock.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

// Holds references to objects of the current World, so a World must exist before MakeRig is called
// and outlive the rig.
struct Rig {
  SceneObject& main;
  SceneObject& target;
  VirtualCamera& camera;
};

Rig MakeRig() {
  SceneObject& main = SceneObject::Create("Main Camera");
  main.SetTag("MainCamera");
  SceneObject& target = SceneObject::Create("Target");
  SceneObject& object = SceneObject::Create("Camera");
  auto& camera = object.AddComponent<VirtualCamera>();
  camera.SetFollow(&target.transform());
  camera.SetLookAt(&target.transform());
  // Behind and above a target that is followed and looked at; with the target at the origin the
  // camera stands at (0, 2, -10).
  camera.SetFollowOffset(Vector3(0, 2, -10));
  return {main, target, camera};
}

TEST(VirtualCameraTest, FollowsAndLooksAtItsTargetWithTheOffsets) {
  World world;
  Rig rig = MakeRig();
  rig.target.transform().SetPosition(Vector3(3, 0, 5));
  rig.camera.SetTrackedObjectOffset(Vector3(0, 2, 0));
  world.Step(kFrame);
  const Transform& main = rig.main.transform();
  // Target (3, 0, 5) plus offset (0, 2, -10). The tracked point is (3, 2, 5), at the same height,
  // so the view is level along +z.
  EXPECT_EQ(main.position(), Vector3(3, 2, -5));
  const Vector3 forward = main.forward();
  EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
  EXPECT_NEAR(forward.y, 0.0f, 1e-4f) << "level with the tracked point, 2 above the target";
  EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
  EXPECT_EQ(rig.camera.transform().position(), main.position()) << "its own transform too";
}

TEST(VirtualCameraTest, FollowWithDampingConvergesWithoutOvershoot) {
  World world;
  Rig rig = MakeRig();
  rig.camera.SetFollowOffset(Vector3::zero());
  rig.camera.SetDamping(0.5f);
  // With no earlier position to ease from, damping does not apply yet.
  world.Step(kFrame);  // the first frame goes straight to the target
  EXPECT_EQ(rig.camera.state().position, Vector3::zero());

  rig.target.transform().SetPosition(Vector3(10, 0, 0));
  world.Step(kFrame);
  // One frame covers 1 - e^(-0.1 / 0.5) of the way.
  EXPECT_NEAR(rig.camera.state().position.x, 10.0f * (1.0f - std::exp(-0.2f)), 1e-3f);
  // About 1.81 after the first damped frame. The loop then checks that x never falls back and
  // never passes 10.
  float previous = rig.camera.state().position.x;
  for (int frame = 0; frame < 50; ++frame) {
    world.Step(kFrame);
    const float x = rig.camera.state().position.x;
    EXPECT_GE(x, previous);
    EXPECT_LE(x, 10.0f);
    previous = x;
  }
  // After 51 damped frames the gap is 10 times e^(-10.2), about 0.0004.
  EXPECT_NEAR(previous, 10.0f, 1e-3f);
}

TEST(VirtualCameraTest, AimDampingEasesTheRotationAloneOverItsOwnTime) {
  World world;
  Rig rig = MakeRig();
  SceneObject& aim = SceneObject::Create("Aim");
  // Level with the camera's height of 2, so the turn is purely horizontal and one angle describes
  // it.
  aim.transform().SetPosition(Vector3(0, 2, 10));
  rig.camera.SetLookAt(&aim.transform());
  rig.camera.SetAimDamping(0.5f);
  world.Step(kFrame);  // straight at the aim point, along +z
  EXPECT_NEAR(rig.main.transform().forward().z, 1.0f, 1e-4f);

  aim.transform().SetPosition(Vector3(20, 2, -10));  // a quarter turn, to +x
  rig.target.transform().SetPosition(Vector3(1, 0, 0));
  world.Step(kFrame);
  EXPECT_EQ(rig.camera.state().position, Vector3(1, 2, -10)) << "the follow is not damped";
  // Rounding can push the component slightly past 1, for which acos returns NaN, so it is clamped
  // first.
  const float turned = std::acos(std::clamp(rig.main.transform().forward().z, -1.0f, 1.0f));
  const float quarter = std::acos(0.0f);
  // One frame covers 1 - e^(-0.1 / 0.5) of the turn, less a little as the camera moved right.
  EXPECT_GT(turned, quarter * 0.15f);
  // The bounds are 13.5 degrees below and about 16.3 above, out of the 90 of the full turn.
  EXPECT_LT(turned, quarter * (1.0f - std::exp(-0.2f)) + 1e-3f);
}

// Any transform may hold NaN or infinity for a frame; the damped camera must not keep it.
TEST(VirtualCameraTest, ATargetBrieflyNotFiniteLeavesTheDampedCameraWhole) {
  // Damping builds each pose from the one before, so a single NaN kept in the state would spoil
  // all later frames.
  for (const float bad : {NAN, INFINITY}) {
    SCOPED_TRACE(bad);
    World world;
    Rig rig = MakeRig();
    rig.camera.SetDamping(0.5f);
    rig.camera.SetAimDamping(0.5f);
    world.Step(kFrame);
    const CameraPose before = rig.camera.state();

    rig.target.transform().SetPosition(Vector3(bad, 0, 0));
    world.Step(kFrame);
    EXPECT_EQ(rig.camera.state().position, before.position) << "it stays where it was";
    rig.target.transform().SetPosition(Vector3(4, 0, 0));
    // Ten seconds at a damping of 0.5 leave a remainder of about e^(-20), so the camera has fully
    // recovered.
    for (int frame = 0; frame < 100; ++frame) world.Step(kFrame);

    EXPECT_NEAR(rig.main.transform().position().x, 4.0f, 1e-3f);
    // The dot product of two unit vectors is 1 when they point the same way, here from the
    // camera's offset down to the target.
    EXPECT_NEAR(Vector3::Dot(rig.main.transform().forward(), Vector3(0, -2, 10).normalized()), 1.0f,
                1e-4f);
  }
}

struct AxisLockCase {
  Axis axis;
  Vector3 position;
};

TEST(VirtualCameraTest, TheAxisLockPinsTheAxisItNames) {
  // Without a lock the camera would stand at (5, 2, 10), so each case differs from that in the
  // named axis alone.
  const AxisLockCase cases[] = {
      {Axis::X, {1.5f, 2, 10}}, {Axis::Y, {5, 1.5f, 10}}, {Axis::Z, {5, 2, 1.5f}}};
  for (const AxisLockCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.axis));
    World world;
    Rig rig = MakeRig();
    rig.target.transform().SetPosition(Vector3(5, 0, 20));
    auto& lock = rig.camera.sceneObject().AddComponent<CameraAxisLock>();
    lock.SetAxis(c.axis);
    lock.SetValue(1.5f);
    world.Step(kFrame);
    EXPECT_EQ(rig.camera.state().position, c.position);
  }
}

// Pins y as well, then does what a hook may do: take out its own camera.
class Saboteur : public VirtualCameraExtension {
 public:
  void PostPosition(VirtualCamera&, Vector3& raw, float) override {
    raw.y = -1.0f;
    // Destroys the object this extension sits on while its hook is still running, so it comes last
    // and no member is used after it.
    if (destroyCamera) DestroyNow(sceneObject());
  }
  bool destroyCamera = false;
};

TEST(VirtualCameraTest, ExtensionsRewriteTheRawPositionBeforeTheCameraAims) {
  World world;
  Rig rig = MakeRig();
  rig.target.transform().SetPosition(Vector3(5, 0, 20));
  auto& lock = rig.camera.sceneObject().AddComponent<CameraAxisLock>();
  // The axis is left at its default, X.
  lock.SetValue(1.5f);
  rig.camera.sceneObject().AddComponent<Saboteur>();
  world.Step(kFrame);
  // One coordinate comes from each source: x from the lock, y from the Saboteur and z from the
  // follow, 20 - 10.
  EXPECT_EQ(rig.camera.state().position, Vector3(1.5f, -1.0f, 10));
  // It aims from the rewritten position.
  const Vector3 toTarget = (Vector3(5, 0, 20) - Vector3(1.5f, -1.0f, 10)).normalized();
  const Vector3 forward = rig.main.transform().forward();
  EXPECT_NEAR(Vector3::Dot(forward, toTarget), 1.0f, 1e-4f);

  lock.SetEnabled(false);
  world.Step(kFrame);
  EXPECT_EQ(rig.camera.state().position.x, 5.0f) << "a disabled extension does nothing";
}

TEST(VirtualCameraTest, ExtensionMayDestroyItsOwnCamera) {
  World world;
  Rig rig = MakeRig();
  rig.main.transform().SetPosition(Vector3(9, 9, 9));
  rig.camera.sceneObject().AddComponent<Saboteur>().destroyCamera = true;
  world.Step(kFrame);
  // The first step runs the hook and loses the camera; the second shows that the brain kept no
  // pointer to it.
  world.Step(kFrame);
  EXPECT_EQ(CameraBrain::Get().liveCamera(), nullptr);
  // The pose begun for the destroyed camera must not reach the main camera.
  EXPECT_EQ(rig.main.transform().position(), Vector3(9, 9, 9));
}

TEST(VirtualCameraTest, RefusesSecondsAndOffsetsOutOfRange) {
  World world;
  Rig rig = MakeRig();
  VirtualCamera& c = rig.camera;
  auto& lock = c.sceneObject().AddComponent<CameraAxisLock>();
  // Kept as functions so the loop can expect a throw from each on its own and name the failing one
  // by its index.
  const std::function<void()> refused[] = {
      [&] { c.SetDamping(-1); },
      [&] { c.SetDamping(NAN); },
      [&] { c.SetAimDamping(INFINITY); },
      [&] { c.SetBlendTime(-0.1f); },
      [&] { c.SetBlendTime(NAN); },
      [&] {
        c.SetFollowOffset({NAN, 0, 0});
      },
      [&] {
        c.SetTrackedObjectOffset({0, INFINITY, 0});
      },
      [&] { lock.SetValue(NAN); },
      [&] { lock.SetAxis(static_cast<Axis>(3)); },
  };
  for (std::size_t i = 0; i < std::size(refused); ++i) {
    SCOPED_TRACE(i);
    EXPECT_THROW(refused[i](), ArgumentOutOfRangeError);
  }
  // The values are those from before the refused calls: damping and blend time as constructed, the
  // offset as set by MakeRig.
  EXPECT_EQ(c.damping(), 0.0f);
  EXPECT_EQ(c.blendTime(), 2.0f);
  EXPECT_EQ(c.followOffset(), Vector3(0, 2, -10));
}

}  // namespace
}  // namespace engine
