/*
 * Loads a particle sample from content and plays it through its whole life in simulated time.
 * Types are registered before loading, and the scene is loaded before its object is looked up.
 * Fixed steps of 0.05 s then carry the effect past three moments: mid-life, the death of the
 * particles and the end of the cycle.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// content/samples/Particles: one burst of sparkles that falls and fades, then is gone.
TEST(ParticleBurstSample, TheBurstFallsFadesAndEnds) {
  World world;
  TypeRegistry registry;
  RegisterEngineTypes(registry);
  ContentLoader loader(world, registry);
  const ContentReport report = loader.LoadDirectory(std::filesystem::path(SWAPSPRINT_FIXTURES) /
                                                    "../content/samples/Particles");
  ASSERT_TRUE(report.ok()) << report.ToString();
  world.scenes().LoadScene("ParticleBurstSample");
  SceneObject* sparkle = SceneObject::Find("Sparkle");
  ASSERT_NE(sparkle, nullptr);
  auto* effect = sparkle->GetComponent<ParticleEffect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->particleCount(), 30) << "the burst fires as the scene starts";

  // Ten steps make 0.5 s, short of the 0.75 s life, so all thirty must still be there.
  for (int i = 0; i < 10; ++i) world.Step(0.05f);
  ASSERT_EQ(effect->particleCount(), 30);
  float meanVelocityY = 0.0f;
  for (std::size_t i = 0; i < effect->particles().count(); ++i) {
    const Particle& particle = effect->particles()[i];
    // Dividing by 30 gives a true mean because the count was asserted just above.
    meanVelocityY += particle.velocity.y / 30.0f;
    // At 0.5 of 0.75 s, two thirds of the life is gone and alpha has fallen from 1 to 1/3.
    EXPECT_NEAR(effect->ColorOf(particle).a, 1.0f / 3.0f, 1e-4f) << "fading over its life";
  }
  // Each started at 3 units/s in a random direction; gravity has taken 0.5 s × 9.81 off.
  EXPECT_LT(meanVelocityY, -3.0f);

  // This reaches 0.8 s, a step past the end of life, so rounding in the ages cannot decide the
  // result.
  for (int i = 0; i < 6; ++i) world.Step(0.05f);
  EXPECT_EQ(effect->particleCount(), 0) << "every sparkle lived 0.75 s";
  // The total is now 1.05 s, just past the one-second cycle.
  for (int i = 0; i < 5; ++i) world.Step(0.05f);
  EXPECT_FALSE(effect->isPlaying()) << "the one-second cycle is over and does not loop";
}

}  // namespace
}  // namespace engine
