/*
 * Loads a sample scene from its content file and plays it, so the loader, the registered types and
 * the camera code are tested together. The types must be registered before the loader reads the
 * file, and the file loaded before the scene can be opened by name. The brain then blends from one
 * authored camera to another as the world steps.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kFrame = 0.05f;

// content/samples/CameraBlend.json: the wide camera is live; activating the close one blends
// the main camera over its blend time, and its axis lock keeps it centred on x while the runner
// moves sideways.
TEST(CameraSampleTest, ActivatingTheCloseCameraBlendsToIt) {
  TypeRegistry registry;
  RegisterEngineTypes(registry);
  World world;
  ContentLoader loader(world, registry);
  // The content folder is a sibling of the fixtures folder, hence the parent path.
  const auto sample =
      std::filesystem::path(SWAPSPRINT_FIXTURES).parent_path() / "content/samples/CameraBlend.json";
  const ContentReport report = loader.LoadFiles({sample});
  ASSERT_TRUE(report.ok()) << report.ToString();
  Scene& scene = world.scenes().LoadScene("CameraBlend");
  Transform& main = SceneObject::Find("Main Camera")->transform();
  Transform& runner = SceneObject::Find("Runner")->transform();

  world.Step(kFrame);
  EXPECT_EQ(main.position(), Vector3(0, 8, -12)) << "the wide camera";
  runner.SetPosition(Vector3(2, 0, 0));
  world.Step(kFrame);
  // The wide camera follows the runner sideways at once, keeping its offset of (0, 8, -12).
  EXPECT_EQ(main.position(), Vector3(2, 8, -12));

  SceneObject& close = *scene.roots().back();
  // The camera is picked by its place as last root, so a reordered sample stops here and not in a
  // puzzling position check.
  ASSERT_EQ(close.name(), "Close Camera");
  close.SetActive(true);
  CameraBrain& brain = CameraBrain::Get();
  // Eleven steps: the first starts the blend at 0 and ten add 0.5 s, half of the blend time.
  for (int frame = 0; frame <= 10; ++frame) world.Step(kFrame);
  EXPECT_EQ(brain.liveCamera(), close.GetComponent<VirtualCamera>());
  EXPECT_NEAR(brain.blendProgress(), 0.5f, 1e-4f);
  EXPECT_NEAR(main.position().y, 8.0f + (3.0f - 8.0f) * 0.5f, 1e-3f) << "half way, eased";

  // Another 1 s, well past the 0.5 s that remain.
  for (int frame = 0; frame < 20; ++frame) world.Step(kFrame);
  EXPECT_FALSE(brain.isBlending());
  // The runner stands at x = 2, so 0 can come only from the lock and not from following.
  EXPECT_NEAR(main.position().x, 0.0f, 1e-4f) << "locked on x";
  EXPECT_NEAR(main.position().y, 3.0f, 1e-3f);
  EXPECT_NEAR(main.position().z, -5.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
