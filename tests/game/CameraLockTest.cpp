/*
 * Checks that CameraLock holds a virtual camera's x at its setting while the camera goes on
 * following and aiming at its target. The fixture loads a scene, makes the play camera live
 * through VCamList and waits out the blend; tests then move the runner frame by frame and read the
 * camera's state. The last two tests offer values that are no finite float, through the setter,
 * the registry and content.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Errors.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/registry/MemberInfo.h"
#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/registry/Value.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/CameraLock.h"
#include "game/VCamList.h"
#include "tests/game/support/GameWorld.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

constexpr float kLockedX = -1.5f;  // the fixture's play camera
constexpr Vector3 kOffset{0.0f, 4.0f, -6.0f};

// The fixture scene with the play camera live, aimed at the runner.
class CameraLockTest : public ::testing::Test {
 protected:
  CameraLockTest() {
    VCamList& list = VCamList::Instance();
    list.SetTarget(runner.transform());
    list.SetMainCam(VCamList::Type::playCam);
    camera = list.Cam.at(1);
    lock = camera->GetComponent<CameraLock>();
    // Goes 0.1 s past the blend, so that the main camera stands exactly where the play camera
    // does, as a test below compares.
    w.Seconds(camera->blendTime() + 0.1);
  }

  // Moves the runner a step along every axis each frame.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The runner moves before the frame is stepped, so the camera's state afterwards already
      // answers to the new position.
      runner.transform().SetPosition(runner.transform().position() + Vector3{0.3f, 0.1f, 0.2f});
      w.Frames(1);
    }
  }
  static Vector3 Main() { return SceneObject::FindWithTag("MainCamera")->transform().position(); }

  // The runner of the freshly loaded fixture scene; runs before the members that need it.
  SceneObject& LoadScene() {
    w.Load("cams");
    w.world.scenes().LoadScene("Cams/Scene");
    return *SceneObject::Find("Runner");
  }

  GameWorld w;
  // The initialiser loads the scene through w, so w must stay declared above it.
  SceneObject& runner = LoadScene();
  engine::Ref<engine::VirtualCamera> camera;
  engine::Ref<CameraLock> lock;
};

TEST_F(CameraLockTest, PinsXWhileYAndZFollowAndTheAimSeesThePinnedPosition) {
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock->m_XPosition(), kLockedX);
  // With damping the camera trails the runner, so the loop asks only that z grows. The locked x
  // must match exactly all the same.
  camera->SetDamping(0.3f);
  float lastZ = camera->state().position.z;
  for (int step = 0; step < 4; ++step) {
    Run(10);
    const Vector3 at = camera->state().position;
    EXPECT_EQ(at.x, kLockedX) << "every frame, damping or not";
    EXPECT_GT(at.z, lastZ) << "z follows the runner";
    lastZ = at.z;
    EXPECT_EQ(Main(), at);
    // The expected aim starts from the pinned position. An aim worked out from an unpinned x would
    // drift off as the runner moves 3 units sideways in each round.
    const Quaternion facing = Quaternion::LookRotation(runner.transform().position() - at);
    EXPECT_LT(Quaternion::Angle(camera->state().rotation, facing), 0.05f);
  }
  camera->SetDamping(0.0f);
  Run(1);
  // Without damping one frame is enough to bring y and z to the runner's position plus the offset.
  const Vector3 target = runner.transform().position() + kOffset;
  EXPECT_EQ(camera->state().position.x, kLockedX);
  EXPECT_NEAR(camera->state().position.y, target.y, 1e-4f);
  EXPECT_NEAR(camera->state().position.z, target.z, 1e-4f);
}

TEST_F(CameraLockTest, ADisabledLockLetsXFollowAndANewSettingTakesTheNextFrame) {
  lock->SetEnabled(false);
  Run(1);
  // The offset has no x part, so an unlocked camera ends up at the runner's own x.
  EXPECT_NEAR(camera->state().position.x, runner.transform().position().x, 1e-4f);
  lock->SetEnabled(true);
  lock->SetXPosition(7.0f);
  Run(1);
  EXPECT_EQ(camera->state().position.x, 7.0f);
}

TEST_F(CameraLockTest, ANonFiniteSettingIsRefusedAndTheOldOneKept) {
  const engine::TypeInfo* type = engine::TypeRegistry::Global().Find("VandrelGames.CameraLock");
  ASSERT_NE(type, nullptr);
  const engine::MemberInfo* member = type->FindMember("m_XPosition");
  ASSERT_NE(member, nullptr);
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(lock->SetXPosition(bad), engine::ArgumentOutOfRangeError);
    // Setting by name must refuse the value as well, though the kind of error is left open here.
    EXPECT_ANY_THROW(member->Set({lock.get(), type}, engine::Value::Of(bad)));
    EXPECT_EQ(lock->m_XPosition(), kLockedX);
  }
  Run(2);
  EXPECT_EQ(camera->state().position.x, kLockedX);

  // Negative zero is finite and must be accepted. It compares equal to 0, so the check does not
  // tell which sign is stored.
  member->Set({lock.get(), type}, engine::Value::Of(-0.0f));
  EXPECT_EQ(lock->m_XPosition(), 0.0f);
}

TEST_F(CameraLockTest, ContentWithAnXBeyondAFloatFailsToLoad) {
  // 1e39 fits a double but lies above the largest float, about 3.4e38, so the field has no finite
  // value for it. The report must name the field.
  const engine::ContentReport report = w.LoadText("Cams/BadLock.json", R"({
    "template": "Cams/BadLock",
    "root": { "name": "BadLock", "components": [
      { "type": "Engine.VirtualCamera" },
      { "type": "VandrelGames.CameraLock", "fields": { "m_XPosition": 1e39 } } ] } })");
  EXPECT_FALSE(report.ok());
  EXPECT_NE(report.ToString().find("m_XPosition"), std::string::npos) << report.ToString();
}

}  // namespace
}  // namespace game
