/*
 * Checks how the camera list switches and aims three virtual cameras around one runner, and how it
 * copes with a changed or destroyed list. A test calls SetMainCam or SetTarget, runs frames so the
 * camera brain can react, and compares the live camera and the main camera's transform with
 * computed values. The fixture keeps its own references to the three cameras, so a test can
 * shrink, clear or destroy the list and still inspect the cameras or refill it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/VCamList.h"
#include "tests/game/support/GameWorld.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using Type = VCamList::Type;

// The runner's x of 2 differs from the play camera's pinned x of -1.5, so a lock that did not hold
// would show.
constexpr Vector3 kRunnerStart{2.0f, 0.0f, 0.0f};
constexpr float kLockedX = -1.5f;

// Where each camera of the fixture stands for a target at `at`: its follow offset added, the
// play camera's x pinned by its lock.
Vector3 Expected(Type type, Vector3 at) {
  // For the runner's start at (2, 0, 0) this gives (2, 6, -8) for the lobby camera, (-1.5, 4, -6)
  // for the play camera and (5, 2, 4) for the ending camera.
  switch (type) {
    case Type::lobbyCam:
      return at + Vector3{0.0f, 6.0f, -8.0f};
    case Type::playCam:
      return {kLockedX, at.y + 4.0f, at.z - 6.0f};
    case Type::endingCam:
      return at + Vector3{3.0f, 2.0f, 4.0f};
  }
  return {};
}

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Clears the camera list the first time its object is deactivated.
class ClearsListOnDisable : public engine::Component {
 public:
  engine::Ref<VCamList> list;
  void OnDisabled() override {
    if (VCamList* target = list.get()) target->Cam.clear();
    // The last test deactivates the same object again with this hook still attached; the emptied
    // reference keeps the refilled list from being cleared a second time.
    list = nullptr;
  }
};

// Destroys the camera list the first time its object is deactivated.
class DestroysListOnDisable : public engine::Component {
 public:
  engine::Ref<VCamList> list;
  void OnDisabled() override {
    // Ends the list while its own SetMainCam is still on the call stack, so that call must not
    // touch its members afterwards.
    if (VCamList* target = list.get()) engine::DestroyNow(*target);
    list = nullptr;
  }
};

// The fixture scene: a main camera, a runner and the list of three cameras, of which the lobby
// camera is active, all aimed at the runner.
class VCamListTest : public ::testing::Test {
 protected:
  VCamListTest() {
    runner.transform().SetPosition(kRunnerStart);
    list.SetTarget(runner.transform());
    // Uses the checked at(), so a fixture scene with fewer than three cameras throws here instead
    // of reading past the list.
    for (std::size_t i = 0; i < cams.size(); ++i) cams[i] = list.Cam.at(i);
    // Gives the brain one frame to choose its live camera, which the first test reads without
    // stepping further.
    w.Frames(1);
  }

  engine::VirtualCamera& Cam(Type type) const { return *cams[static_cast<std::size_t>(type)]; }
  bool Active(Type type) const { return Cam(type).sceneObject().activeSelf(); }
  static engine::Transform& Main() { return SceneObject::FindWithTag("MainCamera")->transform(); }
  static const engine::VirtualCamera* Live() { return engine::CameraBrain::Get().liveCamera(); }
  // The main camera stands where the camera of `type` wants to be for the runner, facing the
  // runner plus the camera's tracked offset.
  void ExpectMainAt(Type type) const {
    // Measured from where the runner is now, so the check also holds after a test has moved it.
    const Vector3 at = runner.transform().position();
    ExpectNear(Main().position(), Expected(type, at));
    const Vector3 aim = at + Cam(type).trackedObjectOffset();
    const Quaternion facing = Quaternion::LookRotation(aim - Expected(type, at));
    EXPECT_LT(Quaternion::Angle(Main().rotation(), facing), 0.05f);
  }

  // The runner of the freshly loaded fixture scene; runs before the members that need it.
  SceneObject& LoadScene() {
    w.Load("cams");
    w.world.scenes().LoadScene("Cams/Scene");
    return *SceneObject::Find("Runner");
  }

  GameWorld w;
  // Must stay between `w` and `list`: loading needs the world, and the singleton that `list` binds
  // to comes from the loaded scene.
  SceneObject& runner = LoadScene();
  VCamList& list = VCamList::Instance();
  std::array<engine::Ref<engine::VirtualCamera>, 3> cams;
};

TEST_F(VCamListTest, TheListIsTheSceneSingleton) {
  EXPECT_EQ(&list.sceneObject(), SceneObject::Find("Cameras"));
  ASSERT_EQ(list.Cam.size(), 3u);
  EXPECT_EQ(Live(), &Cam(Type::lobbyCam));
  ExpectMainAt(Type::lobbyCam);
}

TEST_F(VCamListTest, SetMainCamMakesExactlyThatCameraLiveAndTheBrainBlendsToIt) {
  // Starting from the lobby camera, this order enters the ending camera twice, once from the play
  // camera and once from the lobby camera.
  for (Type type : {Type::playCam, Type::endingCam, Type::lobbyCam, Type::endingCam}) {
    SCOPED_TRACE(static_cast<int>(type));
    const Vector3 before = Main().position();
    list.SetMainCam(type);
    // The objects switch inside the call itself, so this is checked before a frame runs; the
    // brain's choice is only read after one.
    for (Type other : {Type::lobbyCam, Type::playCam, Type::endingCam}) {
      EXPECT_EQ(Active(other), other == type) << static_cast<int>(other);
    }
    w.Frames(1);
    EXPECT_EQ(Live(), &Cam(type));
    const float blendTime = Cam(type).blendTime();
    // A camera without a blend time has no in-between position to check.
    if (blendTime > 0.0f) {
      EXPECT_TRUE(engine::CameraBrain::Get().isBlending());
      EXPECT_LT(Vector3::Distance(Main().position(), before),
                Vector3::Distance(Expected(type, kRunnerStart), before))
          << "the first frame of a blend is on the way, not there";
    }
    // The extra 0.1 s is about six frames at 60 Hz, enough to be past the end of the blend.
    w.Seconds(blendTime + 0.1);
    EXPECT_FALSE(engine::CameraBrain::Get().isBlending());
    ExpectMainAt(type);
  }
}

TEST_F(VCamListTest, SetMainCamOnTheLiveCameraKeepsItLiveWithoutABlend) {
  list.SetMainCam(Type::lobbyCam);
  w.Frames(1);
  EXPECT_EQ(Live(), &Cam(Type::lobbyCam));
  EXPECT_FALSE(engine::CameraBrain::Get().isBlending());
  EXPECT_FALSE(Active(Type::playCam));
  EXPECT_FALSE(Active(Type::endingCam));
}

TEST_F(VCamListTest, SetTargetMakesEveryCameraFollowAndLookAtAMovingTarget) {
  SceneObject& other = SceneObject::Create("Other");
  other.transform().SetPosition({-4.0f, 1.0f, 3.0f});
  // No frame runs while this second target is set; only the stored follow and look-at references
  // are compared before the runner is put back.
  list.SetTarget(other.transform());
  for (Type type : {Type::lobbyCam, Type::playCam, Type::endingCam}) {
    EXPECT_EQ(Cam(type).follow().get(), &other.transform());
    EXPECT_EQ(Cam(type).lookAt().get(), &other.transform());
  }
  list.SetTarget(runner.transform());

  for (Type type : {Type::lobbyCam, Type::playCam, Type::endingCam}) {
    SCOPED_TRACE(static_cast<int>(type));
    list.SetMainCam(type);
    w.Seconds(Cam(type).blendTime() + 0.1);
    // Thirty steps move the runner by (3, 1.5, 6) in all. It is not put back between cameras, so
    // each one starts from where the last left off, and a camera that lagged behind would miss the
    // final position.
    for (int frame = 0; frame < 30; ++frame) {
      runner.transform().SetPosition(runner.transform().position() + Vector3{0.1f, 0.05f, 0.2f});
      w.Frames(1);
    }
    ExpectMainAt(type);
  }
}

TEST_F(VCamListTest, ATypeBeyondTheListDeactivatesEveryCamera) {
  struct Case {
    const char* name;
    std::size_t listSize;
    Type type;
  };
  // Two ways to be out of range: the value 3 against three entries, and the ending camera's index
  // 2 against a list cut to two.
  for (const Case& c : {Case{"past three", 3, static_cast<Type>(3)},
                        Case{"past a shorter list", 2, Type::endingCam}}) {
    SCOPED_TRACE(c.name);
    list.SetMainCam(Type::playCam);
    // Cutting the list to two drops the ending camera, which the SetMainCam call above has already
    // deactivated, so no camera outside the list stays active.
    list.Cam.resize(c.listSize);
    // Lets the blend to the play camera finish, so the resting position is not one caught on the
    // way.
    w.Seconds(1.0);
    const Vector3 resting = Main().position();

    list.SetMainCam(c.type);
    EXPECT_FALSE(Active(Type::lobbyCam));
    EXPECT_FALSE(Active(Type::playCam));
    // Moves the runner far off, so a camera that still followed it would drag the main camera away
    // from its resting place.
    runner.transform().SetPosition({9.0f, 9.0f, 9.0f});
    w.Frames(3);
    EXPECT_EQ(Live(), nullptr);
    EXPECT_EQ(Main().position(), resting) << "with no live camera the main camera stays";

    runner.transform().SetPosition(kRunnerStart);
    // Refills the list from the fixture's references, because the next case expects all three
    // entries before it cuts them.
    list.Cam.assign(cams.begin(), cams.end());
  }
}

TEST_F(VCamListTest, EmptyAndDestroyedEntriesAreSkipped) {
  SceneObject& play = Cam(Type::playCam).sceneObject();
  // Activated by hand before its entry is emptied, so the test can tell a skipped camera from a
  // deactivated one.
  play.SetActive(true);
  list.Cam[static_cast<std::size_t>(Type::playCam)] = nullptr;
  list.SetMainCam(Type::endingCam);
  list.SetTarget(runner.transform());
  EXPECT_FALSE(Active(Type::lobbyCam));
  EXPECT_TRUE(play.activeSelf()) << "an empty entry is left alone";
  EXPECT_TRUE(Active(Type::endingCam));

  // The list now holds a destroyed entry. Selecting it deactivates the ending camera and activates
  // nothing, which leaves the play camera, still on from above, as the one the brain picks.
  engine::DestroyNow(Cam(Type::lobbyCam).sceneObject());
  list.SetMainCam(Type::lobbyCam);
  list.SetTarget(runner.transform());
  EXPECT_FALSE(Active(Type::endingCam));
  w.Frames(1);
  EXPECT_EQ(Live(), play.GetComponent<engine::VirtualCamera>());
}

TEST_F(VCamListTest, ACameraHookMayClearOrDestroyTheListDuringSetMainCam) {
  // Switching to the play camera deactivates the lobby camera first, so the hook empties the list
  // before the play camera's turn comes.
  Cam(Type::lobbyCam).sceneObject().AddComponent<ClearsListOnDisable>().list = list;
  list.SetMainCam(Type::playCam);
  EXPECT_TRUE(list.Cam.empty());
  EXPECT_FALSE(Active(Type::playCam)) << "the cleared list activates nothing more";

  SceneObject& lobby = Cam(Type::lobbyCam).sceneObject();
  // The first half left this object inactive; it has to be active again for the next SetMainCam to
  // trigger the hooks.
  lobby.SetActive(true);
  list.Cam.assign(cams.begin(), cams.end());
  lobby.AddComponent<DestroysListOnDisable>().list = list;
  // The reference does not keep the list alive: it turns false once the list is destroyed, and
  // from then on the fixture's `list` must not be used.
  const engine::Ref<VCamList> held(list);
  list.SetMainCam(Type::playCam);
  EXPECT_FALSE(held);
  EXPECT_FALSE(Active(Type::playCam)) << "the destroyed list stops at once";
  // One more frame shows that the world still steps after the list has gone.
  w.Frames(1);
}

}  // namespace
}  // namespace game
