/*
 * Exercises the particle simulation through world steps: emission by rate and burst, looping,
 * gravity, ageing, shapes, stopping and refused options. A helper builds each effect switched off,
 * applies the test's settings and then switches it on, which starts play. Tests then advance time
 * in exact binary frames, so counts and ages can be compared at precise moments. A fixed seed
 * keeps the random starts repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/particles/ParticleEffectSystem.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kFrame = 0.125f;  // exact in binary, so ages add up exactly

class ParticleEffectTest : public ::testing::Test {
 protected:
  // An effect on a new object, set up before the object is switched on (and so plays).
  ParticleEffect& Effect(const std::function<void(ParticleEffect&)>& setUp) {
    // Adding the component to an inactive object keeps it from playing with default settings
    // before set-up is done.
    SceneObject& object = SceneObject::Create("Effect");
    object.SetActive(false);
    ParticleEffect& effect = object.AddComponent<ParticleEffect>();
    // Seed and zero rate come before the callback, so a test can override either and otherwise
    // sees only the particles it asks for.
    effect.SetSeed(7);
    effect.SetEmissionRate(0.0f);
    setUp(effect);
    object.SetActive(true);
    return effect;
  }

  void Run(float seconds) {
    // Only whole frames are stepped, so 0.375 gives three; a time that is not a multiple of the
    // frame runs on to the next one.
    for (float t = 0.0f; t < seconds; t += kFrame) world.Step(kFrame);
  }

  World world;
};

TEST_F(ParticleEffectTest, ABurstEmitsItsCountAtOnceAndParticlesExpireAtTheEndOfLife) {
  ParticleEffect& effect = Effect([](ParticleEffect& e) {
    e.SetBursts({{0.0f, 12}, {0.5f, 3}});
    e.SetLifetime(1.0f);
    e.SetDuration(2.0f);
    e.SetLoop(false);
  });
  EXPECT_EQ(effect.particleCount(), 12) << "the burst at 0 fires inside Play";
  struct Case {
    // Time since the previous row, not since the start: the rows check 0.375, 0.5, 1, 1.5 and 2 s.
    float runFor;
    int count;
    bool playing;
  };
  // The first twelve die at 1 s, the three of 0.5 s at 1.5 s; emission ends at 2 s.
  const Case cases[] = {
      {0.375f, 12, true}, {0.125f, 15, true}, {0.5f, 3, true}, {0.5f, 0, true}, {0.5f, 0, false}};
  for (const Case& c : cases) {
    Run(c.runFor);
    EXPECT_EQ(effect.particleCount(), c.count) << world.clock().time();
    EXPECT_EQ(effect.isPlaying(), c.playing) << world.clock().time();
  }
}

TEST_F(ParticleEffectTest, TheRateEmitsOverTimeWithinTheCapacity) {
  ParticleEffect& effect = Effect([](ParticleEffect& e) {
    e.SetEmissionRate(20.0f);  // 2.5 a frame
    e.SetLifetime(10.0f);
  });
  // The running totals are 2.5, 5, 7.5 and 10. The half particle left over is carried into the
  // next frame; dropping it would give 2, 4, 6 and 8.
  for (int expected : {2, 5, 7, 10}) {
    world.Step(kFrame);
    EXPECT_EQ(effect.particleCount(), expected);
  }
  effect.SetCapacity(4);
  EXPECT_EQ(effect.particleCount(), 0) << "a new capacity starts empty";
  // One second at 20 a second would emit twenty, but the pool holds four and none dies within its
  // 10 s life.
  Run(1.0f);
  EXPECT_EQ(effect.particleCount(), 4);
  EXPECT_EQ(effect.particles().capacity(), 4u);
}

TEST_F(ParticleEffectTest, LoopingCyclesFireTheirBurstsAgain) {
  ParticleEffect& effect = Effect([](ParticleEffect& e) {
    e.SetBursts({{0.0f, 3}, {0.25f, 1}});
    e.SetDuration(0.5f);
    e.SetLifetime(10.0f);
  });
  // The burst of 3 at the start and the single one at 0.25 s make 4.
  Run(0.25f);
  EXPECT_EQ(effect.particleCount(), 4);
  Run(0.25f);
  EXPECT_EQ(effect.particleCount(), 7) << "the new cycle's burst at 0";
  // This goes from 0 to 0.333 s in the cycle, so the burst is crossed in mid-step and must not be
  // missed.
  world.Step(1.0f / 3.0f);  // a long frame past the burst at 0.25
  EXPECT_EQ(effect.particleCount(), 8);
  // The cycle time reaches 0.667 s, which wraps to 0.167 s in the next cycle. That crosses the
  // burst of 3 at 0 but not the one at 0.25.
  world.Step(1.0f / 3.0f);  // and one past the cycle's end
  EXPECT_EQ(effect.particleCount(), 11);
}

TEST_F(ParticleEffectTest, ParticlesDropUnderGravityInTheirSimulationSpace) {
  struct Case {
    ParticleSpace space;
    float emitterMovesBy;
    float expectedX;
  };
  for (const Case& c :
       {Case{ParticleSpace::World, 4.0f, 1.0f}, Case{ParticleSpace::Local, 4.0f, 5.0f}}) {
    ParticleEffect& effect = Effect([&](ParticleEffect& e) {
      e.SetSimulationSpace(c.space);
      e.SetStartSpeed(0.0f);
      e.SetGravity(2.0f);
      e.SetLifetime(10.0f);
      // The position is set before Emit, since a world-space particle starts where the emitter
      // stands at that moment.
      e.transform().SetPosition({1.0f, 10.0f, 0.0f});
      e.Emit(1);
    });
    // The emitter moves after emission: the world particle stays at x = 1, while the local one is
    // carried to 1 + 4 = 5.
    effect.transform().SetPosition({1.0f + c.emitterMovesBy, 10.0f, 0.0f});
    Run(1.0f);
    ASSERT_EQ(effect.particleCount(), 1);
    // The draw position is in world space for both cases, so the two can be compared directly.
    const Vector3 at = effect.DrawPositionOf(effect.particles()[0]);
    // This is the exact fall after one second. Simple Euler steps of 0.125 s would miss it by an
    // eighth of the distance, far beyond the tolerance.
    EXPECT_NEAR(at.y, 10.0f - 0.5f * 2.0f * ParticleEffect::kGravity, 1e-4f);
    EXPECT_NEAR(at.x, c.expectedX, 1e-5f) << "world particles stay behind a moving emitter";
    // The object is removed before the next case creates its own.
    DestroyNow(effect.sceneObject());
  }
}

TEST_F(ParticleEffectTest, StopClearsAndEndsClearOnlyEmptiesAndDisablingStops) {
  ParticleEffect& effect = Effect([](ParticleEffect& e) {
    e.SetEmissionRate(16.0f);  // 2 a frame
    e.SetLifetime(10.0f);
  });
  Run(0.5f);
  effect.Clear();
  EXPECT_EQ(effect.particleCount(), 0);
  world.Step(kFrame);
  EXPECT_EQ(effect.particleCount(), 2) << "clearing keeps emitting";
  effect.Stop();
  EXPECT_EQ(effect.particleCount(), 0);
  EXPECT_FALSE(effect.isPlaying());
  // Stepping again shows that Stop ended emission as well as removing the live particles.
  world.Step(kFrame);
  EXPECT_EQ(effect.particleCount(), 0);

  effect.Play();
  world.Step(kFrame);
  effect.sceneObject().SetActive(false);
  EXPECT_FALSE(effect.isPlaying());
  // Disabling also takes the effect out of the system that steps it.
  EXPECT_EQ(world.GetOrAddSystem<ParticleEffectSystem>().count(), 0u);
  // With this off, switching the object on again must leave the effect idle.
  effect.SetPlayOnEnable(false);
  effect.sceneObject().SetActive(true);
  EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleEffectTest, ColourAndSizeFollowTheParticlesLife) {
  ParticleEffect& effect = Effect([](ParticleEffect& e) {
    e.SetLifetime(2.0f);
    e.SetStartSize(1.0f);
    e.SetEndSize(3.0f);
    e.SetStartColor({1.0f, 0.0f, 0.0f, 1.0f});
    e.SetEndColor({0.0f, 0.0f, 1.0f, 0.0f});
    e.Emit(1);
  });
  // Half a second of a 2 s life is a quarter: size is 1 + 0.25 * 2 = 1.5, and red and alpha fall
  // to 0.75 as blue rises to 0.25.
  Run(0.5f);
  const Particle& particle = effect.particles()[0];
  EXPECT_FLOAT_EQ(effect.SizeOf(particle), 1.5f);
  const Color color = effect.ColorOf(particle);
  EXPECT_FLOAT_EQ(color.r, 0.75f);
  EXPECT_FLOAT_EQ(color.b, 0.25f);
  EXPECT_FLOAT_EQ(color.a, 0.75f);
}

TEST_F(ParticleEffectTest, ShapesStartParticlesWhereTheySay) {
  ParticleEffect& cone = Effect([](ParticleEffect& e) {
    e.SetShape(ParticleShape::Cone);
    e.SetShapeAngle(25.0f);
    e.SetShapeRadius(0.5f);
    e.SetStartSpeed(1.0f);
    e.Emit(200);
  });
  ParticleEffect& sphere = Effect([](ParticleEffect& e) {
    e.SetShape(ParticleShape::Sphere);
    e.SetShapeRadius(2.0f);
    e.SetStartSpeed(1.0f);
    e.Emit(200);
  });
  float lowestY = 1.0f;
  for (std::size_t i = 0; i < cone.particles().count(); ++i) {
    const Particle& p = cone.particles()[i];
    // At speed 1, a direction within 25 degrees of the y axis has a y velocity of at least cos 25,
    // about 0.906. No step has run, so these are starting values.
    EXPECT_GE(p.velocity.y, std::cos(25.0f * Mathf::Deg2Rad) - 1e-5f);
    // Dropping y measures the distance from the cone's axis, which the base radius limits.
    EXPECT_LE(Vector3(p.position.x, 0.0f, p.position.z).magnitude(), 0.5f + 1e-5f);
  }
  for (std::size_t i = 0; i < sphere.particles().count(); ++i) {
    const Particle& p = sphere.particles()[i];
    EXPECT_LE(p.position.magnitude(), 2.0f + 1e-5f);
    EXPECT_NEAR(p.velocity.magnitude(), 1.0f, 1e-4f);
    // Tracking the lowest y velocity catches a sphere that sends particles only into its upper
    // half.
    lowestY = std::min(lowestY, p.velocity.y);
  }
  EXPECT_LT(lowestY, -0.5f) << "a sphere sends particles downwards too";
}

TEST_F(ParticleEffectTest, OptionsRefuseNumbersThatCannotWork) {
  ParticleEffect& effect = Effect([](ParticleEffect&) {});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The calls are wrapped so that each throws inside EXPECT_THROW and the rest still run; the
  // index in the message tells which one failed.
  const std::function<void()> bad[] = {
      [&] { effect.SetCapacity(0); },
      [&] { effect.SetCapacity(ParticleEffect::kMaximumCapacity + 1); },
      [&] { effect.SetDuration(0.0f); },
      [&] { effect.SetDuration(nan); },
      [&] { effect.SetLifetime(-1.0f); },
      [&] { effect.SetLifetime(inf); },
      [&] { effect.SetEmissionRate(-1.0f); },
      [&] { effect.SetEmissionRate(inf); },
      [&] { effect.SetStartSpeed(nan); },
      [&] { effect.SetStartSize(-0.5f); },
      [&] { effect.SetEndSize(nan); },
      [&] { effect.SetGravity(-inf); },
      [&] { effect.SetShapeAngle(91.0f); },
      [&] { effect.SetShapeRadius(-1.0f); },
      [&] {
        effect.SetStartColor({nan, 0, 0, 1});
      },
      [&] {
        effect.SetBursts({{-1.0f, 1}});
      },
      [&] {
        effect.SetBursts({{0.0f, -1}});
      },
      [&] {
        effect.SetBursts({{nan, 1}});
      },
  };
  for (std::size_t i = 0; i < std::size(bad); ++i) {
    EXPECT_THROW(bad[i](), ArgumentError) << "case " << i;
  }
  // The set-up was empty, so these are the defaults: a refused value must leave the old one in
  // place.
  EXPECT_EQ(effect.capacity(), 256);
  EXPECT_EQ(effect.lifetime(), 1.0f);
  EXPECT_TRUE(effect.bursts().empty());
  // A step with a time that is not a time changes nothing.
  effect.Emit(1);
  // Simulate is called directly so the bad times reach the effect without passing through the
  // world's step.
  for (float dt : {nan, inf, -1.0f}) effect.Simulate(dt);
  EXPECT_EQ(effect.particles()[0].age, 0.0f);
}

}  // namespace
}  // namespace engine
