/*
 * Sends runners through the pieces of three props and checks which reaction comes back. Every case
 * builds its own world, places the prop at the start of a lane and the runner three units behind
 * it, then steps the world until one of the prop's two effects plays. A fitting character type
 * gets the animation, the heart burst and the right effect; another type keeps running and sets
 * off "Break". Both hide the piece.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/CharacterType.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"
#include "tests/game/PropsWorld.h"

namespace game {
namespace {

using engine::MeshRenderer;
using engine::ParticleEffect;
using engine::SceneObject;
using engine::Vector3;

// Names are paths relative to the prop's transform, so "Ball/Origin" is a child of "Ball". On a
// mismatch the last two fields name what must not show.
struct Case {
  const char* prop;
  const char* piece;     // the object with the trigger
  const char* renderer;  // the look that vanishes
  CharacterType runnerType;
  bool match;
  const char* animation;  // played on a match
  const char* rightEffect;
};

constexpr Case kCases[] = {
    {"HotDog", "Bun", "Bun", CharacterType::Mouth, true, "Eat", "Nice"},
    {"HotDog", "Bun", "Bun", CharacterType::Hand, false, "Eat", "Nice"},
    {"EmojiBalls", "Ball", "Ball", CharacterType::Mouth, true, "Slap", "Slap"},
    {"EmojiBalls", "Ball", "Ball", CharacterType::Foot, false, "Slap", "Slap"},
    {"Footballs", "Ball", "Ball/Origin", CharacterType::Foot, true, "Kick", "Slap"},
    {"Footballs", "Ball", "Ball/Origin", CharacterType::Hand, false, "Kick", "Slap"},
};

ParticleEffect& Effect(const SceneObject& prop, const char* name) {
  return *prop.transform().Find(name)->GetComponent<ParticleEffect>();
}

MeshRenderer& Renderer(const SceneObject& prop, const char* path) {
  return *prop.transform().Find(path)->GetComponent<MeshRenderer>();
}

// characterType doubles as the index of the state machine that belongs to the character on show.
std::string StateOf(const Player& runner) {
  const auto& machine = runner.characterViewStateMachines[static_cast<int>(runner.characterType)];
  return std::string(machine->GetCurrentStateName(0));
}

// The player's runner in its lane, and the computer's in its own, each through a prop of its
// lane: the reaction is the same.
TEST(PropPieceTest, RunnerPassingAPieceGetsTheReactionOfItsCharacter) {
  for (const float laneX : {0.0f, -5.0f}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.prop) + " runner type " +
                   std::to_string(static_cast<int>(c.runnerType)) + " lane " +
                   std::to_string(laneX));
      // A fresh world per case keeps hidden pieces, playing effects and runners of the previous
      // case out of this one: two lanes times six cases make twelve worlds.
      PropsWorld w;
      SceneObject& prop = w.Prop(c.prop, {laneX, 0, 0});
      const bool football = std::string(c.prop) == "Footballs";
      MeshRenderer& look = Renderer(prop, c.renderer);
      ASSERT_TRUE(look.enabled()) << "pieces start shown, footballs round";
      if (football) {
        ASSERT_FALSE(Renderer(prop, "Ball/Flat").enabled());
      }
      Player& runner = w.RunningRunner(c.runnerType, {laneX, 0, -3});
      const auto data = engine::MakeObject<MainGamePlayData>();
      if (laneX != 0.0f) {
        runner.mainGamePlayData = data.get();
        runner.SetIsAI();
      }
      ParticleEffect& right = Effect(prop, c.rightEffect);
      ParticleEffect& broken = Effect(prop, "Break");

      // Waiting for either effect lets a wrong reaction end the wait too, so it shows up in the
      // checks below and not as a timeout.
      ASSERT_TRUE(w.driver.RunUntil([&] { return right.isPlaying() || broken.isPlaying(); }, 120));

      EXPECT_EQ(StateOf(runner), c.match ? c.animation : "Running");
      EXPECT_EQ(runner.vfxHeartExplosion->isPlaying(), c.match) << "the correct-hit reaction";
      ParticleEffect& played = c.match ? right : broken;
      EXPECT_FALSE((c.match ? broken : right).isPlaying());
      EXPECT_EQ(played.transform().position(), prop.transform().Find(c.piece)->position())
          << "moved to the piece";
      EXPECT_FALSE(look.enabled()) << "the piece vanishes either way";
      if (football) {
        EXPECT_EQ(Renderer(prop, "Ball/Flat").enabled(), c.match)
            << "the flat look only after a kick";
      }
    }
  }
}

// Pieces keep no record of a hit: a second runner through the same piece gets its own reaction.
TEST(PropPieceTest, PieceHitByBothRunnersAnswersEachByItsCharacter) {
  PropsWorld w;
  SceneObject& prop = w.Prop("HotDog", {0, 0, 0});
  Player& eater = w.RunningRunner(CharacterType::Mouth, {0, 0, -3});
  Player& other = w.RunningRunner(CharacterType::Hand, {0, 0, -6});
  ParticleEffect& broken = Effect(prop, "Break");
  // The eater starts three units ahead, so it hits first and the bun is already hidden when the
  // second runner arrives. "Break" answers the Hand runner, so its start marks the moment both
  // have been through.
  ASSERT_TRUE(w.driver.RunUntil([&] { return broken.isPlaying(); }, 120));
  EXPECT_EQ(StateOf(eater), "Eat");
  EXPECT_TRUE(eater.vfxHeartExplosion->isPlaying());
  EXPECT_EQ(StateOf(other), "Running");
  EXPECT_FALSE(other.vfxHeartExplosion->isPlaying());
  EXPECT_FALSE(Renderer(prop, "Bun").enabled());
}

}  // namespace
}  // namespace game
