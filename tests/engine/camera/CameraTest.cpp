/*
 * Tests how the main camera is chosen and how points map between world, screen and viewport.
 * Projections are checked by going out and back through the inverse calls, then against fixed
 * pixels, since a round trip alone would not notice an error that both directions share. The
 * setters are tested for refusing bad values without changing the camera.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/camera/Camera.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

Camera& MakeCamera(const char* name, bool main) {
  SceneObject& object = SceneObject::Create(name);
  if (main) object.SetTag("MainCamera");
  return object.AddComponent<Camera>();
}

void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// The order is that of enabling, not of creation: a camera that is disabled and enabled again goes
// behind the others. The untagged camera exists throughout, so the final nullptr also shows that
// it is not used as a substitute.
TEST(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
  World world;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& untagged = MakeCamera("Side", false);
  Camera& first = MakeCamera("First", true);
  Camera& second = MakeCamera("Second", true);
  EXPECT_EQ(Camera::main(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  first.SetEnabled(true);
  EXPECT_EQ(Camera::main(), &second);  // enabled later now
  second.sceneObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &first);
  DestroyNow(first.sceneObject());
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_FALSE(untagged.CompareTag("MainCamera"));
}

TEST(CameraTest, ProjectionsRoundTrip) {
  World world;
  Camera& camera = MakeCamera("Cam", true);
  camera.SetPixelSize({540, 960});
  camera.transform().SetPosition({1, 2, -5});
  // Turning about all three axes makes a swapped axis or a wrong rotation order show up.
  camera.transform().SetEulerAngles({20, -35, 5});
  const Vector3 points[] = {{0, 0, 0}, {3, -1, 4}, {-2, 5, 10}, {1, 2, -4.5f}};
  for (const Vector3& world_point : points) {
    // Screen x and y are pixels and z is the depth along the view direction, which
    // ScreenToWorldPoint needs to undo the projection.
    const Vector3 screen = camera.WorldToScreenPoint(world_point);
    ExpectNear(camera.ScreenToWorldPoint(screen), world_point, 1e-3f);
    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    // A ray runs forward only, so the ray and plane checks hold for points with positive depth.
    // The distance is measured from the ray's own origin, wherever on the line that lies.
    if (screen.z > 0)
      ExpectNear(ray.GetPoint((world_point - ray.origin).magnitude()), world_point, 1e-3f);
    if (screen.z <= 0) continue;
    // A plane through the point that faces the camera cannot be parallel to the ray, so there must
    // be a hit, and it must be the point itself.
    const Vector3 facing = (camera.transform().position() - world_point).normalized();
    Vector3 hit;
    ASSERT_TRUE(camera.ScreenToWorldOnPlane({screen.x, screen.y}, world_point, facing, hit));
    ExpectNear(hit, world_point, 1e-3f);
  }
  const Vector3 ahead = camera.transform().position() + camera.transform().forward() * 7.0f;
  // A point straight ahead lands in the middle of 540 by 960 pixels, with its distance of 7 as
  // depth.
  ExpectNear(camera.WorldToScreenPoint(ahead), {270, 480, 7}, 1e-2f);
  const Vector3 viewport = camera.WorldToViewportPoint(ahead);
  EXPECT_NEAR(viewport.x, 0.5f, 1e-4f);
  EXPECT_NEAR(viewport.y, 0.5f, 1e-4f);
}

TEST(CameraTest, ScreenEdgesFollowTheFieldOfViewAndAspect) {
  World world;
  Camera& camera = MakeCamera("Cam", true);
  camera.SetPixelSize({200, 100});
  camera.SetFieldOfView(90.0f);
  // At depth 1 the top edge is 1 up (tan 45°) and the right edge 2 across (aspect 2).
  ExpectNear(camera.WorldToScreenPoint({0, 1, 1}), {100, 100, 1}, 1e-3f);
  ExpectNear(camera.WorldToScreenPoint({2, 0, 1}), {200, 50, 1}, 1e-3f);
  // The lower left corner of the view is pixel (0, 0), so y grows upwards.
  ExpectNear(camera.WorldToScreenPoint({-2, -1, 1}), {0, 0, 1}, 1e-3f);
}

TEST(CameraTest, PlaneMissesAreReported) {
  World world;
  Camera& camera = MakeCamera("Cam", true);
  // Starts with a recognisable value, so that a miss that wrote to it would show below.
  Vector3 hit{9, 9, 9};
  EXPECT_FALSE(camera.ScreenToWorldOnPlane({270, 480}, {0, 0, 5}, {0, 1, 0}, hit));   // parallel
  EXPECT_FALSE(camera.ScreenToWorldOnPlane({270, 480}, {0, 0, -5}, {0, 0, 1}, hit));  // behind
  EXPECT_EQ(hit, Vector3(9, 9, 9));
  EXPECT_TRUE(camera.ScreenToWorldOnPlane({270, 480}, {0, 0, 5}, {0, 0, 1}, hit));
  ExpectNear(hit, {0, 0, 5}, 1e-4f);
}

TEST(CameraTest, BadOptionsAreRefusedAndLeaveTheCameraAsItWas) {
  World world;
  Camera& camera = MakeCamera("Cam", true);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The field of view must lie strictly between 0 and 180 degrees; at 180 the tangent of the half
  // angle has no finite value.
  for (float fov : {0.0f, -10.0f, 180.0f, nan, inf})
    EXPECT_THROW(camera.SetFieldOfView(fov), ArgumentError);
  // The near plane must stay in front of the far one: 1000 equals the far distance and is refused,
  // as is a far distance of 0.3, equal to the near one.
  for (float near : {0.0f, -1.0f, 1000.0f, nan})
    EXPECT_THROW(camera.SetNearClipPlane(near), ArgumentError);
  for (float far : {0.3f, 0.1f, nan, inf}) EXPECT_THROW(camera.SetFarClipPlane(far), ArgumentError);
  for (Vector2 size : {Vector2(0, 10), Vector2(10, -1), Vector2(nan, 10), Vector2(inf, 10)})
    EXPECT_THROW(camera.SetPixelSize(size), ArgumentError);
  // None of the refused calls may leave a trace, so the values from construction are still there.
  EXPECT_EQ(camera.fieldOfView(), 60.0f);
  EXPECT_EQ(camera.nearClipPlane(), 0.3f);
  EXPECT_EQ(camera.farClipPlane(), 1000.0f);
}

}  // namespace
}  // namespace engine
