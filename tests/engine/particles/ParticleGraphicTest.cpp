/*
 * Follows particles from an effect into the UI: the graphic on the same object turns them into
 * quads, which the canvas draw list then collects. The test compares vertex and index counts, one
 * corner and its tint, then lets the particles expire and expects an empty mesh.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/particles/ParticleGraphic.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"
#include "tests/engine/ui/UiTestObjects.h"

namespace engine {
namespace {

TEST(ParticleGraphic, UiParticlesAreQuadsInTheUiDrawListThatFollowTheEffect) {
  World world;
  Canvas& canvas = test::MakeCanvas("Canvas");
  RectTransform& rect = test::MakeRect("Sparkles", &canvas.rectTransform());
  SceneObject& object = rect.sceneObject();
  // Both components are set up while the object is off, so switching it on fires the burst in UI
  // space with these settings.
  object.SetActive(false);
  ParticleGraphic& graphic = object.AddComponent<ParticleGraphic>();
  graphic.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
  ParticleEffect& effect = object.AddComponent<ParticleEffect>();
  effect.SetDrawSpace(ParticleDrawSpace::Ui);
  effect.SetEmissionRate(0.0f);
  effect.SetBursts({{0.0f, 3}});
  effect.SetStartSpeed(0.0f);
  effect.SetStartSize(20.0f);
  effect.SetEndSize(20.0f);
  effect.SetLifetime(0.5f);
  effect.SetStartColor(Color::red());
  effect.SetEndColor(Color::red());
  effect.SetSeed(3);
  object.SetActive(true);

  const VertexHelper& mesh = graphic.mesh();
  ASSERT_EQ(mesh.currentVertCount(), 12) << "four corners for each of three particles";
  // Each quad is two triangles of three indices, so three quads need 18.
  EXPECT_EQ(mesh.currentIndexCount(), 18);
  const UiMeshVertex corner = mesh.GetVertex(0);
  // Half of the size 20 on either side of the centre puts this corner at -10, -10.
  EXPECT_EQ(corner.position, Vector3(-10.0f, -10.0f, 0.0f)) << "a 20-unit quad on the emitter";
  // Particle red times the graphic's half-transparent white keeps the red and halves the alpha.
  EXPECT_EQ(corner.color, Color(1.0f, 0.0f, 0.0f, 0.5f)) << "tinted by the graphic's colour";
  EXPECT_FALSE(graphic.raycastTarget());

  UiDrawList list;
  CollectUiDrawList(world, {1080.0f, 1920.0f}, list);
  EXPECT_EQ(list.indices().size(), 18u) << "the UI pass draws the particles' quads";

  // Two steps reach the 0.5 s lifetime exactly; a single step of 0.5 s would be clamped to a third
  // of a second.
  world.Step(0.25f);
  world.Step(0.25f);
  EXPECT_EQ(effect.particleCount(), 0);
  EXPECT_EQ(graphic.mesh().currentVertCount(), 0) << "the mesh follows the expired particles";
}

}  // namespace
}  // namespace engine
