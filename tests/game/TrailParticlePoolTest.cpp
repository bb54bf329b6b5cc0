/*
 * Runs the pool against a loaded scene. A spawn takes a particle out of the ObjectPool of its
 * TrailType, places it, starts its flight, and at arrival the hit effect plays and the object goes
 * back to that pool. The fixture loads the scene and finds objects by name, so the positions,
 * speeds and flags expected here must agree with that content. Tests move time by stepping frames,
 * then read pool counts, parents, positions and effects. The last test checks the field names and
 * their order in the type registry.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "game/TrailParticlePool.h"
#include "tests/game/support/GameWorld.h"
#include "tests/support/LogCapture.h"
#include "utility/GlobalTimer.h"
#include "utility/ObjectPool.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector3;

// Shoots one coin when it starts, then destroys its own object in the same hook.
class CoinShooter : public engine::Component {
 public:
  // The spawn comes before Destroy, and the null last argument gives the coin no parent, so it is
  // not a child of the object about to go.
  void OnStart() override {
    TrailParticlePool::Instance().SpawnTrail(TrailType::Coin, {100, 200, 0}, {900, 1800, 0},
                                             nullptr, nullptr);
    engine::Destroy(sceneObject());
  }
};

class TrailParticlePoolTest : public ::testing::Test {
 protected:
  // The order matters: the resolution is set before anything scales speed by screen height, the
  // timer is read once before the first frame, and the pool is looked up only after the scene that
  // holds it has loaded.
  TrailParticlePoolTest() {
    engine::Screen::SetResolution(1080, 1920);
    w.Load("trail");
    w.world.scenes().LoadScene("Tests/Trail/Scene");
    util::GlobalTimer::deltaTime();
    w.Frames();
    pool = &TrailParticlePool::Instance();
    counter = &Find("CoinCounter");
  }

  // Throws on a missing object, so a wrong name ends the test with that name in the message
  // instead of a null dereference.
  SceneObject& Find(const std::string& name) const {
    SceneObject* found = SceneObject::Find(name);
    if (found == nullptr) throw engine::InvalidOperationError("no object " + name);
    return *found;
  }
  // Dereferences the set's pool, so it must not be called for a set whose trailPool has been
  // nulled.
  util::ObjectPool& PoolOf(TrailType type) { return *pool->SetOf(type).trailPool; }
  engine::ParticleEffect& Effect(const std::string& name) const {
    return *Find(name).GetComponent<engine::ParticleEffect>();
  }
  // Frames until the particle is back in its pool (inactive), at most ten seconds.
  int FramesToReturn(const TrailParticle& particle) {
    // A result of 600 means the particle never came back, so a caller that cares must check for
    // less than 600.
    int frames = 0;
    while (particle.sceneObject().activeSelf() && frames < 600) {
      w.Frames();
      ++frames;
    }
    return frames;
  }

  // Declared first, so it is built before the pointers below are filled; both point into its scene
  // and own nothing.
  GameWorld w;
  TrailParticlePool* pool = nullptr;
  SceneObject* counter = nullptr;
};

TEST_F(TrailParticlePoolTest, TheContentPoolIsTheSceneSingletonWithASetPerType) {
  EXPECT_EQ(&pool->sceneObject(), &Find("TrailParticlePool"));
  ASSERT_EQ(pool->trailSets.size(), 2u);
  EXPECT_FALSE(pool->SetOf(TrailType::Coin).ConstantHitParticlePosition);
  EXPECT_TRUE(pool->SetOf(TrailType::Key).ConstantHitParticlePosition);
  EXPECT_FALSE(pool->SetOf(TrailType::Key).spawnOneShotParticle);
  // There are two types, so 2 is the first value past the end and -1 the first before the start.
  EXPECT_THROW(pool->SetOf(static_cast<TrailType>(2)), engine::ArgumentOutOfRangeError);
  EXPECT_THROW(pool->SetOf(static_cast<TrailType>(-1)), engine::ArgumentOutOfRangeError);
}

TEST_F(TrailParticlePoolTest, ACoinFliesToTheCounterAndGoesBackToItsPoolForReuse) {
  util::ObjectPool& coins = PoolOf(TrailType::Coin);
  const Vector3 target = counter->transform().position();
  TrailParticle& first = pool->SpawnTrail(TrailType::Coin, {100, 200, 0}, target, nullptr,
                                          counter->transform().parent());
  SceneObject& object = first.sceneObject();
  EXPECT_EQ(object.transform().parent(), counter->transform().parent());
  EXPECT_EQ(object.transform().localScale(), Vector3(1, 1, 1));
  EXPECT_TRUE(Effect("CoinSpawn").isPlaying());
  EXPECT_EQ(Effect("CoinSpawn").transform().position(), Vector3(100, 200, 0));
  EXPECT_EQ(coins.CountInUse(), 1u);

  const int frames = FramesToReturn(first);
  // More than three frames rules out a jump to the target; fewer than 600 rules out the helper
  // giving up.
  EXPECT_GT(frames, 3);
  EXPECT_LT(frames, 600);
  EXPECT_EQ(object.transform().position(), target);
  EXPECT_TRUE(Effect("CoinHit").isPlaying());
  EXPECT_EQ(Effect("CoinHit").transform().position(), target);
  // A returned particle hangs under the pool's root again, and Count goes to 1 because it now
  // waits there for the next spawn.
  EXPECT_EQ(object.transform().parent(), &coins.poolRoot->transform());
  EXPECT_EQ(coins.CountInUse(), 0u);
  EXPECT_EQ(coins.Count(), 1);

  TrailParticle& second = pool->SpawnTrail(TrailType::Coin, {300, 300, 0}, target, nullptr,
                                           counter->transform().parent());
  EXPECT_EQ(&second, &first) << "the pool of one hands the same particle out again";
  FramesToReturn(second);
  EXPECT_EQ(coins.poolRoot->transform().childCount(), 1u) << "no copy was added";
}

TEST_F(TrailParticlePoolTest, AConstantHitEffectPlaysWhereContentPlacedIt) {
  TrailParticle& key = pool->SpawnTrail(TrailType::Key, {0, 0, 0}, Vector3(5, 1, 0));
  EXPECT_EQ(key.transform().parent(), nullptr);
  FramesToReturn(key);
  EXPECT_EQ(key.transform().position(), Vector3(5, 1, 0));
  EXPECT_TRUE(Effect("KeyHit").isPlaying());
  // The hit effect stays at (7, 7, 0) although the key landed at (5, 1, 0), because the Key set
  // has ConstantHitParticlePosition on.
  EXPECT_EQ(Effect("KeyHit").transform().position(), Vector3(7, 7, 0));
}

TEST_F(TrailParticlePoolTest, TheOverloadsChooseTheTargetTheParentAndTheScaling) {
  SceneObject& bar = Find("CoinBar");
  // Moving the bar off the origin makes world and parent-relative positions differ, which the
  // distance check further down relies on.
  bar.transform().SetPosition({10, 0, 0});
  const float dt = util::GlobalTimer::deltaTime();
  TrailParticle& scaled =
      pool->SpawnTrail(TrailType::Key, {0, 0, 0}, Vector3(0, 1e5f, 0), nullptr, &bar.transform());
  EXPECT_EQ(scaled.transform().parent(), &bar.transform());
  // This overload scales by screen height, and the first step has already run inside SpawnTrail.
  // With a frame time of 1/60 that gives (10 + 20/60) × 1920 = 19840.
  EXPECT_FLOAT_EQ(scaled.currentAcc, (10.0f + 20.0f * dt) * 1920.0f);

  TrailParticle& plain =
      pool->SpawnTrail(TrailType::Key, {0, 0, 0}, Vector3(0, 1e5f, 0), &bar.transform());
  EXPECT_EQ(plain.transform().parent(), &bar.transform());
  EXPECT_FLOAT_EQ(plain.currentAcc, 10.0f + 20.0f * dt);
  // A spawn point kept relative to the bar would lie about 10 units from the origin; the limit of
  // 1.5 leaves room only for the first step.
  EXPECT_LT(plain.transform().position().magnitude(), 1.5f)
      << "spawned at the world position, not kept relative to the parent";

  TrailParticle& follower = pool->SpawnTrail(TrailType::Key, {0, 0, 0}, counter->transform());
  EXPECT_EQ(follower.transform().parent(), nullptr);
  // The counter moves after the launch, so landing at (1, 1, 0) proves the target is read during
  // the flight and not just at its start.
  counter->transform().SetPosition({1, 1, 0});
  FramesToReturn(follower);
  EXPECT_EQ(follower.transform().position(), Vector3(1, 1, 0)) << "followed the moved target";
}

TEST_F(TrailParticlePoolTest, TheSpriteVariantShowsTheSpriteOnTheParticlesImage) {
  auto* sprite = dynamic_cast<engine::Sprite*>(w.world.assets().Find("Trail/CoinSprite"));
  ASSERT_NE(sprite, nullptr);
  TrailParticle& coin = pool->SpawnTrail(TrailType::Coin, {100, 200, 0},
                                         counter->transform().position(), sprite, nullptr);
  EXPECT_EQ(coin.GetComponent<engine::Image>()->sprite(), sprite);
  TrailParticle& key =
      pool->SpawnTrail(TrailType::Key, {0, 0, 0}, Vector3(1, 0, 0), sprite, nullptr);
  EXPECT_TRUE(key.isFlying()) << "a particle without an image flies without the sprite";
}

TEST_F(TrailParticlePoolTest, AFlightOutlivesTheObjectThatStartedIt) {
  SceneObject::Create("Shooter").AddComponent<CoinShooter>();
  util::ObjectPool& coins = PoolOf(TrailType::Coin);
  // The shooter's OnStart runs within this frame, and its object is gone by the end of it.
  w.Frames();
  EXPECT_EQ(SceneObject::Find("Shooter"), nullptr);
  ASSERT_EQ(coins.CountInUse(), 1u);
  int frames = 0;
  // The test holds no reference to the particle, so the pool's in-use count tells when the flight
  // is over.
  while (coins.CountInUse() > 0 && frames < 600) {
    w.Frames();
    ++frames;
  }
  EXPECT_LT(frames, 600);
  EXPECT_TRUE(Effect("CoinHit").isPlaying());
}

TEST_F(TrailParticlePoolTest, ARefusedFlightPutsItsParticleBack) {
  util::ObjectPool& coins = PoolOf(TrailType::Coin);
  util::ObjectPool& keys = PoolOf(TrailType::Key);
  // The idle particle is the first child of the pool root. A smoothFactor of 1 lies outside the
  // accepted range, so the flight is refused after a particle was chosen, and the pool must get it
  // back.
  coins.poolRoot->transform()
      .GetChild(0)
      .sceneObject()
      .GetComponent<TrailParticle>()
      ->smoothFactor = 1.0f;
  EXPECT_THROW(pool->SpawnTrail(TrailType::Coin, {0, 0, 0}, Vector3(1, 0, 0)),
               engine::ArgumentError);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_THROW(pool->SpawnTrail(TrailType::Key, {0, 0, 0}, Vector3(nan, 0, 0)),
               engine::ArgumentError);
  // A spawn off every screen is refused before the particle or its spawn effect is placed.
  const Vector3 spawnEffectAt = Effect("CoinSpawn").transform().position();
  // Each bad value sits on a different axis, so all three coordinates are checked, against both a
  // fixed and a moving target.
  for (const Vector3 spawn : {Vector3(nan, 0, 0), Vector3(0, inf, 0), Vector3(0, 0, -inf)}) {
    EXPECT_THROW(pool->SpawnTrail(TrailType::Key, spawn, Vector3(1, 0, 0)), engine::ArgumentError);
    EXPECT_THROW(pool->SpawnTrail(TrailType::Key, spawn, counter->transform()),
                 engine::ArgumentError);
  }
  // Puts back a usable smoothFactor, so the next refusal can come only from the NaN spawn point.
  pool->SetOf(TrailType::Coin)
      .trailPool->poolRoot->transform()
      .GetChild(0)
      .sceneObject()
      .GetComponent<TrailParticle>()
      ->smoothFactor = 0.1f;
  EXPECT_THROW(pool->SpawnTrail(TrailType::Coin, {nan, 0, 0}, Vector3(1, 0, 0), nullptr, nullptr),
               engine::ArgumentError);
  EXPECT_EQ(Effect("CoinSpawn").transform().position(), spawnEffectAt);
  EXPECT_FALSE(Effect("CoinSpawn").isPlaying());
  for (util::ObjectPool* refused : {&coins, &keys}) {
    EXPECT_EQ(refused->CountInUse(), 0u);
    EXPECT_EQ(refused->Count(), 1);
    EXPECT_FALSE(refused->poolRoot->transform().GetChild(0).sceneObject().activeSelf());
  }

  // Kept for the end, since the Coin set cannot spawn afterwards. A missing pool is reported as a
  // wrong state, not as a bad argument.
  pool->trailSets[0].trailPool = nullptr;
  EXPECT_THROW(pool->SpawnTrail(TrailType::Coin, {0, 0, 0}, Vector3(1, 0, 0)),
               engine::InvalidOperationError);
}

TEST_F(TrailParticlePoolTest, AParticleTakenBackMidFlightIsNotQueuedTwice) {
  util::ObjectPool& coins = PoolOf(TrailType::Coin);
  TrailParticle& coin = pool->SpawnTrail(TrailType::Coin, {100, 200, 0},
                                         counter->transform().position(), nullptr, nullptr);
  w.Frames(2);
  coins.RecoveryAll();
  // A flight can go on while its object is inactive, so these frames give it time to arrive after
  // the recovery. A second return would make Count 2, and two spawns could then share one
  // particle.
  w.Frames(600);
  EXPECT_EQ(coins.Count(), 1);
  EXPECT_FALSE(coin.sceneObject().activeSelf());
}

TEST_F(TrailParticlePoolTest, APoolDestroyedMidFlightDestroysTheParticleAtArrival) {
  LogCapture log;
  TrailParticle& coin = pool->SpawnTrail(TrailType::Coin, {100, 200, 0},
                                         counter->transform().position(), nullptr, nullptr);
  // The Ref turns false once the object is destroyed, so it can be tested after the flight, when
  // the coin reference may no longer be used.
  const engine::Ref<SceneObject> flying = coin.sceneObject();
  engine::DestroyNow(Find("CoinPool"));
  w.Frames(600);
  EXPECT_FALSE(flying);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "A trail particle's pool is gone; the particle is destroyed"));
}

TEST_F(TrailParticlePoolTest, EveryContentFieldIsRegisteredInOrder) {
  const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  struct Case {
    const char* type;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"VandrelGames.TrailParticle",
       {"explodeForceRandomRange", "acc_ad", "acc", "currentAcc", "is2D", "destroyRange",
        "smoothFactor"}},
      {"VandrelGames.TrailSet",
       {"trailPool", "hitPar", "spawnOneShotParticle", "ConstantHitParticlePosition"}},
      {"VandrelGames.TrailParticlePool", {"trailSets"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const engine::TypeInfo* type = registry.Find(c.type);
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const engine::MemberInfo* member : type->declaredFields()) names.push_back(member->name());
    // Compares whole lists, so a missing, extra or reordered field fails.
    EXPECT_EQ(names, c.fields);
  }
  const engine::TypeInfo* trailType = registry.Find("VandrelGames.TrailType");
  ASSERT_NE(trailType, nullptr);
  // Stops the test on a wrong size, because the lines below index both entries.
  ASSERT_EQ(trailType->enumEntries().size(), 2u);
  EXPECT_EQ(trailType->enumEntries()[0].name, "Coin");
  EXPECT_EQ(trailType->enumEntries()[1].value, 1);
}

}  // namespace
}  // namespace game
