/*
 * Exercises a pool that clones a template into inactive children of a root object. ReUse activates
 * the oldest free copy, or clones another when none is left, and Recovery deactivates a copy and
 * makes it free again; Init has to come before both. Free copies and copies in use are counted
 * separately, and most checks compare the two. Copies destroyed from outside, delayed returns and
 * returns made while ReUse is still running are covered as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/LogCapture.h"
#include "tests/utility/support/ServiceWorld.h"
#include "utility/ObjectPool.h"

namespace util {
namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

class Spark : public engine::Component {};
// No object ever gets this component, so a typed ReUse asking for it has to fail.
class Missing : public engine::Component {};

class ObjectPoolTest : public ::testing::Test {
 protected:
  ObjectPoolTest() : templateObject(SceneObject::CreateDetached("Spark")) {
    templateObject->AddComponent<Spark>();
    // The host is moved off the origin so that a root that keeps its world pose can be told from
    // one that follows the host.
    host.transform().SetPosition({5, 0, 0});
  }

  ObjectPool& MakePool(int size) {
    ObjectPool& pool = host.AddComponent<ObjectPool>();
    pool.Init(*templateObject, size);
    return pool;
  }

  // Declared first, so the world exists before the template and host are created and is destroyed
  // after the template.
  ServiceWorld w;
  std::unique_ptr<SceneObject> templateObject;
  SceneObject& host = SceneObject::Create("Pools");
};

TEST_F(ObjectPoolTest, StayTransformDecidesWhetherTheRootKeepsItsWorldPose) {
  for (const bool stay : {true, false}) {
    ObjectPool& pool = host.AddComponent<ObjectPool>();
    pool.stayTransform = stay;
    pool.Init(*templateObject, 0);
    EXPECT_EQ(pool.poolRoot->transform().position(), stay ? Vector3(0, 0, 0) : Vector3(5, 0, 0));
  }
}

TEST_F(ObjectPoolTest, InitMakesInactiveCopiesUnderANamedRoot) {
  ObjectPool& pool = MakePool(3);
  ASSERT_TRUE(pool.poolRoot);
  EXPECT_EQ(pool.poolRoot->name(), "Pool_Spark");
  EXPECT_EQ(pool.poolRoot->transform().parent(), &host.transform());
  EXPECT_EQ(pool.poolRoot->transform().position(), Vector3(0, 0, 0)) << "world pose kept";
  ASSERT_EQ(pool.poolRoot->transform().childCount(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(pool.poolRoot->transform().GetChild(i).sceneObject().activeSelf());
  EXPECT_EQ(pool.Count(), 3);
  EXPECT_FALSE(pool.isReachPoolMax());
}

TEST_F(ObjectPoolTest, AutoInitBuildsTheDefaultSizeWhenCreated) {
  SceneObject& sleeping = SceneObject::Create("Sleeping");
  sleeping.SetActive(false);
  ObjectPool& pool = sleeping.AddComponent<ObjectPool>();
  pool.template_ = *templateObject;
  pool.autoInit = true;
  // While its object is inactive the component has not been woken, which leaves time to set the
  // template and autoInit. The first activation then builds the pool.
  EXPECT_FALSE(pool.poolRoot);
  sleeping.SetActive(true);
  EXPECT_EQ(pool.Count(), 20);
}

TEST_F(ObjectPoolTest, ReUseHandsOutTheOldestPlacedUnderTheRootAndGrowsWhenDry) {
  ObjectPool& pool = MakePool(2);
  SceneObject& first = pool.poolRoot->transform().GetChild(0).sceneObject();
  const Quaternion turn = Quaternion::Euler({0, 90, 0});
  SceneObject& a = pool.ReUse({1, 2, 3}, turn);
  EXPECT_EQ(&a, &first);
  EXPECT_TRUE(a.activeSelf());
  EXPECT_EQ(a.transform().parent(), &pool.poolRoot->transform());
  EXPECT_LT(Vector3::Distance(a.transform().position(), {1, 2, 3}), 1e-5f);
  EXPECT_LT(Vector3::Distance(a.transform().eulerAngles(), {0, 90, 0}), 1e-3f);

  pool.ReUse({}, {});
  EXPECT_EQ(pool.Count(), 0);
  // The flag means that no free copy is left. It is not a hard limit: the next ReUse clones a
  // third copy, and a recovery clears the flag.
  EXPECT_TRUE(pool.isReachPoolMax());
  SceneObject& grown = pool.ReUse({}, {});
  EXPECT_EQ(grown.transform().parent(), &pool.poolRoot->transform());
  EXPECT_EQ(pool.poolRoot->transform().childCount(), 3);
  EXPECT_EQ(pool.CountInUse(), 3u);

  pool.Recovery(a);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_EQ(pool.Count(), 1);
  EXPECT_FALSE(pool.isReachPoolMax());
}

// Each Recovery adds a free entry without looking for an earlier one. One copy then stands for
// two, and the next two calls hand out the same object, so callers must return a copy only once.
TEST_F(ObjectPoolTest, RecoveringTwiceMakesAnObjectFreeTwice) {
  ObjectPool& pool = MakePool(1);
  SceneObject& a = pool.ReUse({}, {});
  pool.Recovery(a);
  pool.Recovery(a);
  EXPECT_EQ(pool.Count(), 2);
  EXPECT_EQ(&pool.ReUse({}, {}), &a);
  EXPECT_EQ(&pool.ReUse({}, {}), &a);
}

TEST_F(ObjectPoolTest, TypedReUseOfAMissingComponentRaisesAndKeepsTheCopyFree) {
  ObjectPool& pool = MakePool(2);
  EXPECT_NE(&pool.ReUse<Spark>({}, {}), nullptr);
  try {
    // The second copy lacks the component. The error must leave it free, so one copy stays free
    // and only the Spark taken above is in use.
    pool.ReUse<Missing>({}, {});
    FAIL() << "no error";
  } catch (const engine::NullReferenceError& error) {
    EXPECT_STREQ(error.what(), "Object doesn't contain given Components");
  }
  EXPECT_EQ(pool.Count(), 1);
  EXPECT_EQ(pool.CountInUse(), 1u);
}

TEST_F(ObjectPoolTest, DelayedRecoveryWaitsScaledSecondsAndStopsWithThePool) {
  enum class Then { Nothing, StopTime, DeactivatePool, DestroyPool };
  for (const Then then : {Then::Nothing, Then::StopTime, Then::DeactivatePool, Then::DestroyPool}) {
    SCOPED_TRACE(static_cast<int>(then));
    LogCapture log;
    SceneObject& owner = SceneObject::Create("Owner");
    ObjectPool& pool = owner.AddComponent<ObjectPool>();
    pool.Init(*templateObject, 1);
    SceneObject& a = pool.ReUse({}, {});
    pool.Recovery(a, 0.5f);
    // 20 frames are about 0.33 s, short of the 0.5 s delay; the 20 after the switch bring it to
    // about 0.67 s, past it.
    w.Frames(20);
    EXPECT_TRUE(a.activeSelf()) << "a third of a second in";
    if (then == Then::StopTime) engine::Time::SetTimeScale(0.0f);
    if (then == Then::DeactivatePool) owner.SetActive(false);
    if (then == Then::DestroyPool) engine::Destroy(owner);
    w.Frames(20);
    // The time scale is global, so it is restored before the next case needs running time.
    engine::Time::SetTimeScale(1.0f);
    // After DestroyPool both `pool` and `a` are gone, so that case checks only that no error was
    // logged.
    if (then == Then::Nothing) {
      EXPECT_FALSE(a.activeSelf());
      EXPECT_EQ(pool.Count(), 1);
    } else if (then != Then::DestroyPool) {
      EXPECT_TRUE(a.activeSelf()) << "not recovered";
      EXPECT_EQ(pool.Count(), 0);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  }
}

TEST_F(ObjectPoolTest, RecoveryAllWarnsOnlyAboutCopiesDestroyedWhileOut) {
  ObjectPool& pool = MakePool(3);
  SceneObject& kept = pool.ReUse({}, {});
  engine::Destroy(pool.ReUse({}, {}));
  // Destroy takes effect during the frame, so one has to pass before the copy is really gone.
  w.Frames();
  LogCapture log;
  pool.RecoveryAll();
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
            std::vector<std::string>{"Pool_Spark 池內物件發生未回收就被刪除的情況"});
  EXPECT_FALSE(kept.activeSelf());
  // Of three copies one was never taken, one came back and one was destroyed, which leaves two.
  EXPECT_EQ(pool.Count(), 2);
  EXPECT_EQ(pool.CountInUse(), 0u);
  log.Clear();
  // The destroyed copy was dropped from the list in use, so a second call has nothing to warn
  // about.
  pool.RecoveryAll();
  EXPECT_EQ(log.Entries().size(), 0u);
  EXPECT_EQ(pool.Count(), 2);
}

TEST_F(ObjectPoolTest, AFreeCopyDestroyedByOthersIsNotHandedOut) {
  ObjectPool& pool = MakePool(2);
  engine::Destroy(pool.poolRoot->transform().GetChild(0).sceneObject());
  w.Frames();
  SceneObject& a = pool.ReUse({}, {});
  // Only one copy survived, so this call has to clone a new one and not return the destroyed one.
  SceneObject& b = pool.ReUse({}, {});
  EXPECT_NE(&a, &b);
  EXPECT_EQ(pool.CountInUse(), 2u);
}

TEST_F(ObjectPoolTest, BadInputGetsAClearError) {
  ObjectPool& pool = host.AddComponent<ObjectPool>();
  EXPECT_THROW(pool.ReUse({}, {}), engine::InvalidOperationError) << "before Init";
  EXPECT_THROW(pool.Init(), engine::InvalidOperationError) << "no template";
  EXPECT_THROW(pool.Init(*templateObject, -1), engine::ArgumentOutOfRangeError);
  pool.Init(*templateObject, 1);
  SceneObject& a = pool.ReUse({}, {});
  for (const float sec : {std::nanf(""), std::numeric_limits<float>::infinity()})
    EXPECT_THROW(pool.Recovery(a, sec), engine::ArgumentError);
  EXPECT_TRUE(a.activeSelf());
}

// A copy that sends itself back from its own enable hook.
class Boomerang : public engine::Component {
 public:
  void OnEnabled() override {
    // The reference is empty until a test sets it, so waking before then does nothing.
    if (pool) pool->Recovery(sceneObject());
  }
  engine::Ref<ObjectPool> pool;
};

TEST_F(ObjectPoolTest, ACopyThatRecoversItselfWhileWakingEndsUpFree) {
  auto thrower = SceneObject::CreateDetached("Boomerang");
  thrower->SetActive(false);
  thrower->AddComponent<Boomerang>();
  ObjectPool& pool = host.AddComponent<ObjectPool>();
  pool.Init(*thrower, 1);
  SceneObject& copy = pool.poolRoot->transform().GetChild(0).sceneObject();
  // It is set on the copy, not on the template, because the copy is what ReUse wakes.
  copy.GetComponent<Boomerang>()->pool = pool;
  // Activating the copy runs its hook, which calls Recovery before ReUse returns. The copy must
  // therefore be listed as in use before it is activated; listed afterwards, it would count as
  // both free and in use.
  pool.ReUse({}, {});
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_EQ(pool.CountInUse(), 0u);
  EXPECT_EQ(pool.Count(), 1);
}

}  // namespace
}  // namespace util
