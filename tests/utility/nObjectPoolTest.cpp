/*
 * Drives object pools through their manager and directly, checking how many copies are free and
 * how many are in use. A pool is keyed by its template's instance ID; ReUse takes a free copy or
 * makes one, and Recovery parks it, inactive, under the pool's root. Coin records what its
 * notifications see, while AutoReturn sends itself back as it wakes. Delays are measured in 1/60 s
 * frames stepped on the fixture's world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/LogCapture.h"
#include "tests/utility/support/ServiceWorld.h"
#include "utility/ObjectPoolManager.h"
#include "utility/PoolableObject.h"
#include "utility/nObjectPool.h"

namespace util {
namespace {

using engine::LogLevel;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

// Counts its notifications; `onReUse` runs inside OnReUse.
class Coin : public PoolableObject {
 public:
  void OnReUse() override {
    ++reUses;
    activeAtReUse = sceneObject().activeSelf();
    if (onReUse) onReUse(*this);
  }
  void OnRecovery() override {
    ++recoveries;
    activeAtRecovery = sceneObject().activeSelf();
    parentAtRecovery = transform().parent();
  }
  int reUses = 0;
  int recoveries = 0;
  // The two flags start at the opposite of what the tests expect, so a notification that did not
  // run fails the check.
  bool activeAtReUse = false;
  bool activeAtRecovery = true;
  engine::Transform* parentAtRecovery = nullptr;
  std::function<void(Coin&)> onReUse;
};

class Missing : public engine::Component {};

class nObjectPoolTest : public ::testing::Test {
 protected:
  nObjectPoolTest() : templateObject(SceneObject::CreateDetached("Coin")) {
    coin = &templateObject->AddComponent<Coin>();
  }

  // Declared before the template, so the world exists when the template is made and outlives it.
  ServiceWorld w;
  std::unique_ptr<SceneObject> templateObject;
  Coin* coin = nullptr;
};

TEST_F(nObjectPoolTest, TheManagersPoolHoldsThreeAndGrowsOnTheFourthReUse) {
  LogCapture log;
  SceneObject& parent = SceneObject::Create("Parent");
  parent.transform().SetPosition({10, 0, 0});
  // The first request creates the pool with three copies and hands one out, which leaves 2 free.
  PoolableObject& first = ObjectPoolManager::GetObject(*coin, {1, 2, 3}, {}, &parent.transform());
  nObjectPool& pool = ObjectPoolManager::GetObjectPool(*coin);
  const std::string key = std::to_string(coin->GetInstanceID());
  EXPECT_EQ(pool.poolKey, coin->GetInstanceID());
  EXPECT_EQ(pool.sceneObject().name(), "Singleton_VandrelGames.ObjectPoolManager");
  EXPECT_EQ(pool.poolRoot->name(), "Pool_Coin_" + key);
  EXPECT_EQ(log.Messages(LogLevel::Info).back(), "[PoolManager][CreateNewPool] 創建新池: " + key);
  EXPECT_EQ(pool.Count(), 2);

  EXPECT_EQ(first.transform().parent(), &parent.transform());
  EXPECT_LT(Vector3::Distance(first.transform().position(), {1, 2, 3}), 1e-5f) << "pose kept";
  EXPECT_TRUE(first.sceneObject().activeSelf());
  EXPECT_EQ(first.poolKey(), pool.poolKey);
  EXPECT_EQ(static_cast<Coin&>(first).reUses, 1);
  EXPECT_TRUE(static_cast<Coin&>(first).activeAtReUse) << "told after it was woken";

  // Two of these requests use up the free copies and the third makes a new one: 0 free, 1 + 3 = 4
  // in use.
  for (int i = 0; i < 3; ++i) ObjectPoolManager::GetObject(*coin, {}, {}, nullptr);
  EXPECT_EQ(pool.Count(), 0);
  EXPECT_EQ(pool.CountInUse(), 4u) << "the fourth found the queue empty and made one more";
  EXPECT_EQ(&ObjectPoolManager::GetObjectPool(*coin), &pool);
}

TEST_F(nObjectPoolTest, RecoveringTwiceIsIgnoredTheSecondTime) {
  nObjectPool& pool = ObjectPoolManager::CreateNewObjectPool(*coin, 1);
  Coin& a = static_cast<Coin&>(pool.ReUse({}, {}, nullptr));
  pool.Recovery(a);
  // If this queued the copy again, Count() would be 2 and two later callers could get the same
  // object.
  pool.Recovery(a);
  EXPECT_EQ(pool.Count(), 1);
  EXPECT_EQ(a.recoveries, 1);
  EXPECT_FALSE(a.activeAtRecovery) << "told after it was parked";
  EXPECT_EQ(a.parentAtRecovery, &pool.poolRoot->transform());
  EXPECT_FALSE(a.sceneObject().activeSelf());
  EXPECT_EQ(a.transform().parent(), &pool.poolRoot->transform());
}

TEST_F(nObjectPoolTest, RecoverSelfFindsThePoolOfItsTemplate) {
  nObjectPool& pool = ObjectPoolManager::GetObjectPool(*coin);
  PoolableObject& a = ObjectPoolManager::GetObject(*coin, {}, {}, nullptr);
  // The copy has an ID of its own, so RecoverSelf has to go by the key the pool gave it; looking
  // up its own ID would create and log a second pool.
  ASSERT_NE(a.GetInstanceID(), pool.poolKey);
  LogCapture log;
  a.RecoverSelf();
  EXPECT_EQ(pool.Count(), 3);
  EXPECT_EQ(log.Count(LogLevel::Info), 0u) << "no new pool";
}

TEST_F(nObjectPoolTest, TypedReUseOfAMissingComponentGivesNothingAndKeepsTheCopyFree) {
  nObjectPool& pool = ObjectPoolManager::CreateNewObjectPool(*coin, 2);
  EXPECT_NE(ObjectPoolManager::GetObject<Coin>(*coin, {}, {}, nullptr), nullptr);
  // The copy taken for this request has no Missing, so it goes back: of 2 copies 1 is in use and 1
  // free.
  EXPECT_EQ(ObjectPoolManager::GetObject<Missing>(*coin, {}, {}, nullptr), nullptr);
  EXPECT_EQ(pool.Count(), 1);
  EXPECT_EQ(pool.CountInUse(), 1u);
}

TEST_F(nObjectPoolTest, RecoveryAllSkipsOnRecoveryAndWarnsAboutDestroyedCopies) {
  nObjectPool& pool = ObjectPoolManager::CreateNewObjectPool(*coin, 2);
  Coin& kept = static_cast<Coin&>(pool.ReUse({}, {}, nullptr));
  engine::Destroy(pool.ReUse({}, {}, nullptr).sceneObject());
  // Let a frame pass so the destruction has taken effect before RecoveryAll looks at the copy.
  w.Frames();
  LogCapture log;
  pool.RecoveryAll();
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            std::vector<std::string>{pool.poolRoot->name() + " 池內物件發生未回收就被刪除的情況"});
  EXPECT_EQ(kept.recoveries, 0);
  EXPECT_FALSE(kept.sceneObject().activeSelf());
  EXPECT_EQ(kept.transform().parent(), &pool.poolRoot->transform());
  EXPECT_EQ(pool.Count(), 1);
  log.Clear();
  // The first call dropped the destroyed copy, so it is not reported again.
  pool.RecoveryAll();
  EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(nObjectPoolTest, DelayedRecoverSelfRunsOnThePoolAndStopsWithIt) {
  enum class Then { Nothing, StopTime, DeactivatePool };
  // All rounds share one pool, and the recovery count is compared without a reset. That works
  // because free copies are handed out in queue order: three rounds take three different copies,
  // each still at 0.
  for (const Then then : {Then::Nothing, Then::StopTime, Then::DeactivatePool}) {
    SCOPED_TRACE(static_cast<int>(then));
    nObjectPool& pool = ObjectPoolManager::GetObjectPool(*coin);
    Coin& a = static_cast<Coin&>(ObjectPoolManager::GetObject(*coin, {}, {}, nullptr));
    a.RecoverSelf(0.5f);
    // 0.5 s is 30 frames, so 20 frames fall short and 40 are enough.
    w.Frames(20);
    EXPECT_TRUE(a.sceneObject().activeSelf());
    // With the scale at 0 the delay stands still at about 0.33 s; it goes on once the scale is
    // back at 1.
    if (then == Then::StopTime) engine::Time::SetTimeScale(0.0f);
    if (then == Then::DeactivatePool) pool.sceneObject().SetActive(false);
    w.Frames(20);
    engine::Time::SetTimeScale(1.0f);
    pool.sceneObject().SetActive(true);
    EXPECT_EQ(a.recoveries, then == Then::Nothing ? 1 : 0);
    if (then == Then::StopTime) {
      w.Frames(20);
      EXPECT_EQ(a.recoveries, 1) << "recovered once the scaled time has passed";
    }
  }
}

TEST_F(nObjectPoolTest, NotificationsMayRecoverOrDestroyTheirOwnObject) {
  nObjectPool& pool = ObjectPoolManager::CreateNewObjectPool(*coin, 1);
  Coin& a = static_cast<Coin&>(pool.ReUse({}, {}, nullptr));
  pool.Recovery(a);
  // The copy returns to the pool while ReUse is still running. ReUse still hands back its
  // reference, but the copy is inactive and counted free.
  a.onReUse = [](Coin& self) { self.RecoverSelf(); };
  EXPECT_EQ(&pool.ReUse({}, {}, nullptr), &a);
  EXPECT_FALSE(a.sceneObject().activeSelf());
  EXPECT_EQ(pool.Count(), 1);
  EXPECT_EQ(pool.CountInUse(), 0u);

  const engine::Ref<Coin> destroyed(a);
  a.onReUse = [](Coin& self) { engine::Destroy(self.sceneObject()); };
  pool.ReUse({}, {}, nullptr);
  w.Frames();
  EXPECT_FALSE(destroyed);
  // The pool's one copy is gone, so this call has to make another from the template, whose onReUse
  // is empty.
  PoolableObject& next = pool.ReUse({}, {}, nullptr);
  EXPECT_NE(engine::Ref<PoolableObject>(next), destroyed);
  EXPECT_TRUE(next.sceneObject().activeSelf());
}

// Sends itself back whenever it wakes (at once, or after `delay` seconds), the first time
// inside the pool's Instantiate.
class AutoReturn : public PoolableObject {
 public:
  void OnEnabled() override {
    // Counts OnEnabled calls nested in one another. Waking a copy can create a pool, which makes
    // and wakes more copies; the limit turns endless nesting into a test failure.
    static int depth = 0;
    if (depth > 2) {
      ADD_FAILURE() << "each copy's hook made a pool of its own";
      return;
    }
    ++depth;
    if (delay > 0.0f) {
      RecoverSelf(delay);
    } else {
      RecoverSelf();
    }
    --depth;
  }
  float delay = 0.5f;
};

TEST_F(nObjectPoolTest, ACopyThatSchedulesItsReturnWhileBeingMadeFindsItsOwnPool) {
  auto returning = SceneObject::CreateDetached("Returning");
  AutoReturn& original = returning->AddComponent<AutoReturn>();
  LogCapture log;
  std::vector<PoolableObject*> out;
  for (int i = 0; i < 4; ++i)
    out.push_back(&ObjectPoolManager::GetObject(original, {}, {}, nullptr));
  nObjectPool& pool = ObjectPoolManager::GetObjectPool(original);
  EXPECT_EQ(log.Count(LogLevel::Info), 1u) << "one pool";
  EXPECT_EQ(original.poolKey(), 0) << "the template keeps its own key";
  w.Frames(40);
  for (PoolableObject* copy : out) EXPECT_FALSE(copy->sceneObject().activeSelf());
  EXPECT_EQ(pool.Count(), 4);
  EXPECT_EQ(pool.CountInUse(), 0u);
}

TEST_F(nObjectPoolTest, ACopyThatSendsItselfBackWhileBeingMadeIsFreeOnce) {
  auto returning = SceneObject::CreateDetached("Returning");
  AutoReturn& original = returning->AddComponent<AutoReturn>();
  // Set before the pool is made, as the copies take their delay from the template.
  original.delay = 0.0f;
  // With size 0 the copy is made inside ReUse, so the pool ends with max(0, 1) = 1 free; with size
  // 2 it is one of the two made up front and the count stays 2.
  for (const int size : {0, 2}) {
    SCOPED_TRACE(size);
    nObjectPool& pool = ObjectPoolManager::CreateNewObjectPool(original, size);
    EXPECT_EQ(pool.Count(), size);
    PoolableObject& copy = pool.ReUse({}, {}, nullptr);
    EXPECT_FALSE(copy.sceneObject().activeSelf());
    EXPECT_EQ(pool.Count(), std::max(size, 1));
    EXPECT_EQ(pool.CountInUse(), 0u);
  }
}

TEST_F(nObjectPoolTest, AParentThatCannotTakeTheCopyLeavesItFree) {
  nObjectPool& pool = ObjectPoolManager::CreateNewObjectPool(*coin, 1);
  PoolableObject& a = pool.ReUse({}, {}, nullptr);
  pool.Recovery(a);
  // A transform cannot become its own child, so the call throws. The copy must then be free again,
  // or it would be lost to the pool.
  EXPECT_THROW(pool.ReUse({}, {}, &a.transform()), engine::ArgumentError);
  EXPECT_FALSE(a.sceneObject().activeSelf());
  EXPECT_EQ(pool.Count(), 1);
  EXPECT_EQ(pool.CountInUse(), 0u);
}

}  // namespace
}  // namespace util
