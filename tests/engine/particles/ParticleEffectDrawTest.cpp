/*
 * Draws effects in a rendered frame and reads pixels back to see whether particles appear, then
 * checks the billboard data directly. The fixture supplies the camera, world and frame; a helper
 * places motionless, single-coloured bursts so the expected pixels and sizes are predictable.
 */
#include <gtest/gtest.h>

#include "engine/particles/ParticleEffect.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

class ParticleEffectDrawTest : public RenderFixture {
 protected:
  ParticleEffect& Burst(Vector3 at, Color color) {
    SceneObject& object = SceneObject::Create("Burst");
    // The object stays off during set-up, so the burst at time 0 fires with these settings when it
    // is switched on.
    object.SetActive(false);
    object.transform().SetPosition(at);
    ParticleEffect& effect = object.AddComponent<ParticleEffect>();
    effect.SetEmissionRate(0.0f);
    effect.SetBursts({{0.0f, 5}});
    effect.SetStartSpeed(0.0f);
    effect.SetStartSize(1.0f);
    effect.SetEndSize(1.0f);
    effect.SetLifetime(10.0f);
    effect.SetStartColor(color);
    effect.SetEndColor(color);
    object.SetActive(true);
    return effect;
  }
};

TEST_F(ParticleEffectDrawTest, WorldParticlesAreDrawnAsBillboardsUntilStopped) {
  ParticleEffect& effect = Burst({0.0f, 0.0f, 4.0f}, Color::red());
  const Texture& frame = Frame();
  Keep(frame, "particles-world");
  const Vector3 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 4.0f});
  EXPECT_EQ(Hue(At(frame, int(centre.x), int(centre.y))), 'r');
  // A corner pixel stays black, which shows that the red is local to the burst and not a tint over
  // the frame.
  EXPECT_EQ(Hue(At(frame, 2, 2)), 'k');

  effect.Stop();
  EXPECT_EQ(Hue(At(Frame(), int(centre.x), int(centre.y))), 'k');
  effect.Play();
  effect.SetDrawSpace(ParticleDrawSpace::Ui);
  // Emitting after Play ensures that live particles exist, so the black pixel must come from the
  // draw space and not from an empty effect.
  effect.Emit(5);
  EXPECT_EQ(Hue(At(Frame(), int(centre.x), int(centre.y))), 'k')
      << "UI particles are not the renderer's billboards";
}

TEST_F(ParticleEffectDrawTest, EachLiveParticleGivesOneBillboardInItsSizeAndColour) {
  ParticleEffect& effect = Burst({1.0f, 2.0f, 3.0f}, Color::green());
  // Size is worked out from the particle's age when asked for, so a change after the burst still
  // applies to it.
  effect.SetEndSize(3.0f);
  world->Step(1.0f);  // clamped to a third of a second: a thirtieth of the life
  std::vector<Billboard> billboards;
  effect.CollectBillboards(billboards);
  ASSERT_EQ(billboards.size(), 5u);
  EXPECT_EQ(billboards[0].position, Vector3(1.0f, 2.0f, 3.0f));
  // A thirtieth of the way from size 1 to 3 is 1 + 2/30, about 1.067.
  EXPECT_NEAR(billboards[0].size.x, 1.0f + 2.0f / 30.0f, 1e-5f);
  EXPECT_EQ(billboards[0].color, Color::green());
}

}  // namespace
}  // namespace engine::testing
