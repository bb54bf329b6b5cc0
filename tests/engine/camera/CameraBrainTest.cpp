/*
 * Steps a world with a few virtual cameras and watches which one the brain makes live and where it
 * puts the main camera. Activation order and priority choose the live camera, and a change of live
 * camera starts a blend that advances once per World::Step. Changes made between steps therefore
 * show only after the next step. CameraBrain::Get is used while a World exists, and each test
 * builds its own, so no blend carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

// Has the tag but no Camera component; the brain still drives such an object when no Camera
// exists, which the blend tests rely on.
SceneObject& MakeMainCamera(Vector3 position) {
  SceneObject& main = SceneObject::Create("Main Camera");
  main.SetTag("MainCamera");
  main.transform().SetPosition(position);
  return main;
}

// A camera without targets stands where its own transform is.
VirtualCamera& MakeCamera(const std::string& name, Vector3 position, float blendTime = 0.0f) {
  // Adding the component activates the camera, so the order of these calls is the activation order
  // the tests depend on. A blend time of zero makes a switch to this camera a cut.
  SceneObject& object = SceneObject::Create(name);
  object.transform().SetPosition(position);
  auto& camera = object.AddComponent<VirtualCamera>();
  camera.SetBlendTime(blendTime);
  return camera;
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CameraBrainTest, MovesTheRenderersMainCameraBeforeATaggedObjectWithoutACamera) {
  World world;
  // Made first, so choosing by tag alone would pick this one and fail the test.
  SceneObject& tagOnly = MakeMainCamera(Vector3(50, 50, 50));
  SceneObject& withCamera = MakeMainCamera(Vector3(60, 60, 60));
  withCamera.AddComponent<Camera>();
  MakeCamera("A", Vector3(1, 2, 3));
  world.Step(kFrame);
  ExpectNear(withCamera.transform().position(), Vector3(1, 2, 3));
  ExpectNear(tagOnly.transform().position(), Vector3(50, 50, 50));
}

TEST(CameraBrainTest, BlendProgressAndPoseAtKnownTimes) {
  World world;
  SceneObject& main = MakeMainCamera(Vector3(50, 50, 50));
  MakeCamera("A", Vector3(0, 0, 0));
  world.Step(kFrame);
  ExpectNear(main.transform().position(), Vector3(0, 0, 0));  // the first live camera cuts
  // The blend takes its length from the incoming camera: A has none, yet the switch to B lasts 1
  // s.
  VirtualCamera& b = MakeCamera("B", Vector3(10, 0, 0), 1.0f);

  struct Sample {
    int frame;  // after the frame in which B went live
    float progress;
    float weight;  // ease in-out: 3t² - 2t³
  };
  const Sample samples[] = {{0, 0.0f, 0.0f}, {1, 0.1f, 0.028f}, {3, 0.3f, 0.216f},
                            {5, 0.5f, 0.5f}, {8, 0.8f, 0.896f}, {9, 0.9f, 0.972f}};
  CameraBrain& brain = CameraBrain::Get();
  int frame = 0;
  // B goes live in this step with progress 0; time counts from the following step, so sample frame
  // n has progress n / 10.
  world.Step(kFrame);
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.frame);
    // The counter carries on between samples, so the world is stepped only by the difference, such
    // as two steps from frame 1 to frame 3.
    for (; frame < sample.frame; ++frame) world.Step(kFrame);
    EXPECT_EQ(brain.liveCamera(), &b);
    EXPECT_TRUE(brain.isBlending());
    EXPECT_NEAR(brain.blendProgress(), sample.progress, 1e-4f);
    EXPECT_NEAR(brain.blendWeight(), sample.weight, 1e-4f);
    ExpectNear(main.transform().position(), Vector3(10 * sample.weight, 0, 0), 1e-3f);
  }
  // The tenth step after the switch reaches progress 1, which ends the blend and puts the camera
  // exactly on B.
  world.Step(kFrame);
  EXPECT_FALSE(brain.isBlending());
  EXPECT_EQ(brain.blendProgress(), 1.0f);
  ExpectNear(main.transform().position(), Vector3(10, 0, 0));
}

TEST(CameraBrainTest, SwitchingDuringABlendBlendsFromWhereTheCameraIs) {
  World world;
  SceneObject& main = MakeMainCamera(Vector3::zero());
  VirtualCamera& a = MakeCamera("A", Vector3(0, 0, 0), 1.0f);
  world.Step(kFrame);
  MakeCamera("B", Vector3(10, 0, 0), 1.0f);
  // The first of the six steps starts the blend and five advance it, so progress is 0.5 and x is
  // about 5.
  for (int i = 0; i < 6; ++i) world.Step(kFrame);
  const Vector3 midway = main.transform().position();
  ASSERT_GT(midway.x, 1.0f);
  ASSERT_LT(midway.x, 9.0f);

  a.SetEnabled(false);
  a.SetEnabled(true);  // A is the latest activated again
  world.Step(kFrame);
  // The new blend starts from the pose in mid-air, not from B's position; starting from B would
  // make the picture jump to x = 10.
  EXPECT_EQ(CameraBrain::Get().blendProgress(), 0.0f);
  ExpectNear(main.transform().position(), midway);  // no jump at the switch
  // Ten more steps of 0.1 s use up A's blend time of 1 s.
  for (int i = 0; i < 10; ++i) world.Step(kFrame);
  ExpectNear(main.transform().position(), Vector3(0, 0, 0));
}

struct LiveCase {
  const char* label;
  // Runs after A, B and C have been activated in that order and stepped once.
  std::function<void(VirtualCamera& a, VirtualCamera& b, VirtualCamera& c)> act;
  const char* live;  // nullptr: none
};

TEST(CameraBrainTest, LiveCameraIsTheLatestActivatedActiveOneOfTheHighestPriority) {
  const LiveCase cases[] = {
      {"the latest made", [](auto&, auto&, auto&) {}, "C"},
      {"the latest deactivated: the one before",
       [](auto&, auto&, auto& c) { c.sceneObject().SetActive(false); }, "B"},
      {"activated again: latest",
       [](auto& a, auto&, auto&) {
         a.sceneObject().SetActive(false);
         a.sceneObject().SetActive(true);
       },
       "A"},
      {"the component disabled", [](auto&, auto&, auto& c) { c.SetEnabled(false); }, "B"},
      {"destroyed", [](auto&, auto&, auto& c) { DestroyNow(c.sceneObject()); }, "B"},
      {"a higher priority wins over a later activation",
       [](auto& a, auto&, auto&) { a.SetPriority(11); }, "A"},
      {"all inactive",
       [](auto& a, auto& b, auto& c) {
         a.SetEnabled(false);
         b.SetEnabled(false);
         c.SetEnabled(false);
       },
       nullptr},
  };
  for (const LiveCase& c : cases) {
    SCOPED_TRACE(c.label);
    World world;
    MakeMainCamera(Vector3::zero());
    VirtualCamera& a = MakeCamera("A", Vector3(1, 0, 0));
    VirtualCamera& b = MakeCamera("B", Vector3(2, 0, 0));
    VirtualCamera& cam = MakeCamera("C", Vector3(3, 0, 0));
    world.Step(kFrame);
    // This may destroy one of the cameras, so the checks below go by the brain's pointer and do
    // not touch a, b or cam again.
    c.act(a, b, cam);
    world.Step(kFrame);
    VirtualCamera* live = CameraBrain::Get().liveCamera();
    if (c.live == nullptr) {
      EXPECT_EQ(live, nullptr);
    } else {
      ASSERT_NE(live, nullptr);
      EXPECT_EQ(live->name(), c.live);
      EXPECT_TRUE(live->isLive());
    }
  }
}

TEST(CameraBrainTest, WithNoActiveVirtualCameraTheMainCameraStaysPut) {
  World world;
  SceneObject& main = MakeMainCamera(Vector3(4, 5, 6));
  world.Step(kFrame);
  ExpectNear(main.transform().position(), Vector3(4, 5, 6));
  VirtualCamera& a = MakeCamera("A", Vector3(1, 0, 0));
  world.Step(kFrame);
  a.sceneObject().SetActive(false);
  // A had moved the main camera to (1, 0, 0). Once A is inactive, a position set by hand must
  // survive the step.
  main.transform().SetPosition(Vector3(7, 7, 7));
  world.Step(kFrame);
  ExpectNear(main.transform().position(), Vector3(7, 7, 7));
}

}  // namespace
}  // namespace engine
