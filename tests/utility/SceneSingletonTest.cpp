/*
 * Checks how scene singletons are found, created, kept and replaced, and how RoutineManager
 * differs from the others. Most tests start from a new ServiceWorld, touch the singleton through
 * its static functions and compare both the instance and the captured log. An ordinary singleton
 * is made again after it is destroyed, while RoutineManager stays gone until there is another
 * world. The last test runs a timed task on the manager.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/LogCapture.h"
#include "tests/utility/support/ServiceWorld.h"
#include "utility/Benchmarker.h"
#include "utility/GlobalTimer.h"
#include "utility/RoutineManager.h"
#include "utility/SceneSingleton.h"

namespace util {
namespace {

using engine::LogLevel;
using engine::SceneObject;

TEST(SceneSingletonTest, FirstUseMakesAKeptObjectNamedAfterTheTypeAndWarns) {
  ServiceWorld w;
  // An empty scene, there only to give the test something to load.
  w.world.scenes().RegisterSource("Next", [](engine::Scene&) {});
  LogCapture log;
  // Reading a static value is enough to create the singleton, so this line causes the warning
  // checked below.
  EXPECT_EQ(GlobalTimer::deltaTime(), 0.0f);
  SceneObject* holder = SceneObject::Find("Singleton_VandrelGames.GlobalTimer");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            std::vector<std::string>{
                "[Singleton] An instance of VandrelGames.GlobalTimer is needed in the scene, so "
                "'Singleton_VandrelGames.GlobalTimer (VandrelGames.GlobalTimer)' was created on "
                "first use and is kept across scene loads."});
  w.world.scenes().LoadScene("Next");
  w.Frames();
  EXPECT_EQ(SceneObject::Find("Singleton_VandrelGames.GlobalTimer"), holder);
  EXPECT_EQ(&GlobalTimer::Instance(), holder->GetComponent<GlobalTimer>());
  // The count covers everything since the start, so a second creation after the scene load would
  // make it two.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST(SceneSingletonTest, OnePlacedInTheSceneIsFoundAndAnnounced) {
  ServiceWorld w;
  Benchmarker& placed = SceneObject::Create("Bench").AddComponent<Benchmarker>();
  LogCapture log;
  EXPECT_EQ(&Benchmarker::Instance(), &placed);
  EXPECT_TRUE(
      log.Contains(LogLevel::Info, "[Singleton] Bench (VandrelGames.Benchmarker) was created"));
}

TEST(SceneSingletonTest, SeveralInTheSceneLogTheCountAndTheFirstServes) {
  ServiceWorld w;
  Benchmarker& first = SceneObject::Create("A").AddComponent<Benchmarker>();
  SceneObject::Create("B").AddComponent<Benchmarker>();
  LogCapture log;
  // The object created first is the one that serves, and the extra one is reported as an error
  // without stopping the call.
  EXPECT_EQ(&Benchmarker::Instance(), &first);
  EXPECT_EQ(
      log.Messages(LogLevel::Error),
      std::vector<std::string>{"[Singleton] VandrelGames.Benchmarker already has 2 in the scene"});
}

TEST(SceneSingletonTest, ADestroyedInstanceCountsAsNoneAndIsReplaced) {
  ServiceWorld w;
  // Held as a Ref and not as a plain pointer, because it must turn false once the object has been
  // destroyed.
  const engine::Ref<Benchmarker> first = Benchmarker::Instance();
  engine::Destroy(first->sceneObject());
  // Lets the requested destruction take effect before the reference is tested.
  w.Frames();
  EXPECT_FALSE(first);
  Benchmarker& second = Benchmarker::Instance();
  EXPECT_EQ(second.name(), "Singleton_VandrelGames.Benchmarker");
}

TEST(RoutineManagerTest, IsNeverMadeAgainOnceDestroyedButANewWorldGetsOne) {
  {
    // The block ends this world before the next one is built, which shows that the destroyed state
    // does not carry over.
    ServiceWorld w;
    RoutineManager* manager = RoutineManager::Instance();
    ASSERT_NE(manager, nullptr);
    engine::Destroy(manager->sceneObject());
    w.Frames();
    LogCapture log;
    // Returns null where the other singletons would make a replacement, so callers have to check
    // the pointer.
    EXPECT_EQ(RoutineManager::Instance(), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{
                  "[Singleton] Instance VandrelGames.RoutineManager have destroyed (Maybe "
                  "application quit)"});
    // With no manager left to run the task, the call throws instead of returning a handle that
    // never runs.
    EXPECT_THROW(RoutineManager::ProgressionTask(1.0f, nullptr, EaseStyle::Linear),
                 engine::InvalidOperationError);
  }
  ServiceWorld next;
  EXPECT_NE(RoutineManager::Instance(), nullptr);
}

TEST(RoutineManagerTest, ProgressionTaskReportsZeroToOneAndCanBeWaitedOn) {
  ServiceWorld w;
  std::vector<float> progress;
  const engine::RoutineHandle task = RoutineManager::ProgressionTask(
      0.1f, [&](float value) { progress.push_back(value); }, EaseStyle::Linear);
  EXPECT_TRUE(task.running());
  // Ten frames outlast the 0.1 second task, so it must have finished by itself.
  w.Frames(10);
  EXPECT_FALSE(task.running());
  ASSERT_FALSE(progress.empty());
  // The last report is exactly 1, not merely the value of the last frame before the time ran out.
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

}  // namespace
}  // namespace util
