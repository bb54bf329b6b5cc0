/*
 * Loads two sample content files, steps the world once with capture on and checks the resulting
 * picture. Places to look at come from the objects' own positions, projected by the main camera,
 * so the shape checks follow the scene; the sky is read at a fixed pixel instead. The order
 * matters: types are registered before loading, and capture is switched on before the step that
 * draws.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/camera/Camera.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

// The macro must come from the build as a string literal; the path climbs out of that folder to
// its sibling content/samples.
const std::filesystem::path kSamples =
    std::filesystem::path(SWAPSPRINT_FIXTURES) / ".." / "content" / "samples";

// The sample's objects stand where the scene says; each shows its colour on screen.
TEST(PrimitivesSampleTest, EveryShapeShowsItsColourUnderTheCamera) {
  TypeRegistry registry;
  RegisterEngineTypes(registry);
  World world;
  ContentLoader loader(world, registry);
  const ContentReport report =
      loader.LoadFiles({kSamples / "Primitives.json", kSamples / "Popcorn.json"});
  ASSERT_TRUE(report.ok()) << report.ToString();
  world.scenes().LoadScene("Samples/Primitives");
  RenderSystem& render = RenderSystem::Of(world);
  // Without this, lastFrame() could stay null after the step.
  render.SetCaptureFrames(true);
  world.Step(1.0f / 60.0f);
  ASSERT_NE(render.lastFrame(), nullptr);
  const Texture& frame = *render.lastFrame();
  Keep(frame, "sample-primitives");
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  const struct {
    const char* object;
    Color color;
    Vector3 probe;  // from the object's position
  } cases[] = {{"Box", {0.9f, 0.22f, 0.21f}, {0, 0, -0.3f}},
               {"Sphere", {0.99f, 0.85f, 0.21f}, {0, 0, -0.3f}},
               {"Cylinder", {0.12f, 0.53f, 0.9f}, {0, 0, -0.3f}},
               {"Capsule", {0.56f, 0.14f, 0.67f}, {0, 0, -0.3f}},
               {"Ground", {0.35f, 0.62f, 0.29f}, {0, 0, -4}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    SceneObject* object = SceneObject::Find(c.object);
    ASSERT_NE(object, nullptr);
    const Vector3 at = camera->WorldToScreenPoint(object->transform().position() + c.probe);
    // The casts pick the pixel that contains the projected point. For Ground, 0.35, 0.62, 0.29
    // asks for green above red above blue, however bright the light makes it.
    const Color seen = frame.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    // Lit and shaded, the hue stays: the channels keep their order.
    EXPECT_EQ(seen.r > seen.g, c.color.r > c.color.g);
    EXPECT_EQ(seen.g > seen.b, c.color.g > c.color.b);
    EXPECT_EQ(seen.r > seen.b, c.color.r > c.color.b);
  }
  const Vector3 popcorn =
      camera->WorldToScreenPoint(SceneObject::Find("Popcorn")->transform().position());
  // Counts red pixels in a square of 41 by 41 around the sprite's centre, 1681 in all, so more
  // than 100 means roughly 6 percent. Hue gives 'r' just where red exceeds 0.25 and is over 1.5
  // times both other channels.
  int red = 0;
  for (int dy = -20; dy <= 20; ++dy)
    for (int dx = -20; dx <= 20; ++dx)
      red += Hue(frame.GetPixel(static_cast<int>(popcorn.x) + dx,
                                static_cast<int>(popcorn.y) + dy)) == 'r';
  EXPECT_GT(red, 100);                         // the glyph sprite's striped bucket
  const Color sky = frame.GetPixel(270, 950);  // the camera's background, #87CEEB
  // The tolerance of 0.01 is about two and a half steps of 1/255, enough for rounding.
  EXPECT_NEAR(sky.r, 135 / 255.0f, 0.01f);
  EXPECT_NEAR(sky.g, 206 / 255.0f, 0.01f);
  EXPECT_NEAR(sky.b, 235 / 255.0f, 0.01f);
}

}  // namespace
}  // namespace engine::testing
