/*
 * Drives scene loading, unloading and look-ups through a World that the tests step by hand, so
 * each assertion pins what is true after a known number of frames. Register hands the scene
 * manager a builder that fills a scene with three probed objects. The probes append "name:hook"
 * lines to a log owned by the fixture, and comparing it with an exact list checks both that hooks
 * ran and their order. A scene name has to be registered before it can be loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

class Probe : public Component {
 public:
  // The log is borrowed and may be null, in which case the probe stays silent.
  explicit Probe(std::vector<std::string>* log = nullptr) : log_(log) {}
  void OnCreated() override { Write("created"); }
  void OnDestroyed() override { Write("destroyed"); }

 private:
  void Write(const char* hook) {
    if (log_ != nullptr) log_->push_back(name() + ":" + hook);
  }
  std::vector<std::string>* log_;
};

class SceneManagerTest : public ::testing::Test {
 protected:
  // A scene with objects "<scene>.A" (with a child "<scene>.A.Child") and "<scene>.B".
  void Register(const std::string& scene) {
    // The builder runs later, when the scene is loaded, so it captures the name by value; a
    // reference to Register's parameter would dangle by then.
    scenes().RegisterSource(scene, [this, scene](Scene& built) {
      SceneObject& a = SceneObject::Create(scene + ".A");  // lands in the scene being built
      a.AddComponent<Probe>(&log);
      // AddChild returns the child, so this probe goes on the child and not on A.
      a.AddChild(SceneObject::CreateDetached(scene + ".A.Child")).AddComponent<Probe>(&log);
      built.CreateRoot(scene + ".B").AddComponent<Probe>(&log);
    });
  }

  SceneManager& scenes() { return world.scenes(); }

  // Members are destroyed in reverse order of declaration, so log has to stay above world.
  std::vector<std::string> log;  // outlives the World, whose end still writes to it
  World world;
};

TEST_F(SceneManagerTest, AsyncLoadReadsNineTenthsUntilActivationIsAllowed) {
  Register("Game");
  const auto load = scenes().LoadSceneAsync("Game");
  // This has to come before the steps: an allowed load would already be done after the second one.
  load->SetAllowSceneActivation(false);
  EXPECT_EQ(load->progress(), 0.0f);
  world.Step(0.01f);
  world.Step(0.01f);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(scenes().GetSceneByName("Game"), nullptr);
  EXPECT_TRUE(log.empty()) << "objects of a scene waiting for activation get no hooks";

  load->SetAllowSceneActivation(true);
  world.Step(0.01f);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(load->progress(), 1.0f);
  ASSERT_NE(scenes().GetSceneByName("Game"), nullptr);
  EXPECT_EQ(log,
            (std::vector<std::string>{"Game.A:created", "Game.A.Child:created", "Game.B:created"}));
  // An async load adds to the loaded scenes instead of replacing them, so Game comes second, at
  // index 1.
  EXPECT_EQ(&scenes().GetSceneAt(1), scenes().GetSceneByName("Game"));
}

TEST_F(SceneManagerTest, AllowedLoadActivatesOnTheFrameAfterItWasBuilt) {
  Register("Game");
  const auto load = scenes().LoadSceneAsync("Game");
  world.Step(0.01f);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  world.Step(0.01f);
  EXPECT_TRUE(load->isDone());
}

TEST_F(SceneManagerTest, UnloadByNameDestroysTheScenesObjects) {
  Register("Splash");
  // The returned handle is dropped here, and the load still runs to its end.
  scenes().LoadSceneAsync("Splash");
  world.Step(0.01f);
  world.Step(0.01f);
  const Ref<SceneObject> a(SceneObject::Find("Splash.A"));
  ASSERT_TRUE(a);
  // Removes the "created" lines so that the comparison below sees the unload alone.
  log.clear();

  const auto unload = scenes().UnloadSceneAsync("Splash");
  world.Step(0.01f);
  EXPECT_TRUE(unload->isDone());
  EXPECT_FALSE(a);
  EXPECT_EQ(scenes().GetSceneByName("Splash"), nullptr);
  // A child is destroyed before its parent, the reverse of creation, while the roots still go in
  // their order, A before B.
  EXPECT_EQ(log, (std::vector<std::string>{"Splash.A.Child:destroyed", "Splash.A:destroyed",
                                           "Splash.B:destroyed"}));
  EXPECT_THROW(scenes().UnloadSceneAsync("Splash"), ArgumentError);
  EXPECT_THROW(scenes().LoadSceneAsync("Nowhere"), ArgumentError);
}

TEST_F(SceneManagerTest, KeptObjectsSurviveASceneLoad) {
  Register("Splash");
  Register("Game");
  scenes().LoadScene("Splash");
  SceneObject& singleton = SceneObject::Create("Singleton");
  scenes().KeepAcrossLoads(singleton);
  const Ref<SceneObject> kept(&singleton);
  const Ref<SceneObject> dropped(SceneObject::Find("Splash.A"));
  {
    LogCapture capture;
    // A child object is turned down with a warning and no exception, so the test goes on with the
    // same scene.
    scenes().KeepAcrossLoads(*SceneObject::Find("Splash.A.Child"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "KeepAcrossLoads only keeps root objects"));
  }

  // LoadScene finishes within the call, so the results are read without a step. It also replaces
  // Splash, which leaves the kept scene and Game, two in all.
  scenes().LoadScene("Game");
  EXPECT_TRUE(kept);
  EXPECT_FALSE(dropped);
  EXPECT_EQ(kept->scene()->name(), SceneManager::kKeptSceneName);
  EXPECT_EQ(scenes().sceneCount(), 2u) << "the kept scene counts as loaded";
  EXPECT_EQ(&scenes().activeScene(), scenes().GetSceneByName("Game"));
  EXPECT_EQ(SceneObject::Find("Singleton"), &singleton);
}

TEST_F(SceneManagerTest, FindComponentsInLoadOrderThenContentOrder) {
  Register("First");
  Register("Second");
  scenes().LoadScene("First");
  scenes().LoadSceneAsync("Second");
  world.Step(0.01f);
  world.Step(0.01f);
  SceneObject::Find("First.A")->SetActive(false);

  std::vector<std::string> names;
  for (Probe* probe : scenes().FindComponents<Probe>(true)) names.push_back(probe->name());
  EXPECT_EQ(names, (std::vector<std::string>{"First.A", "First.A.Child", "First.B", "Second.A",
                                             "Second.A.Child", "Second.B"}));
  // Switching off First.A also hides its child, so First.B and the three probes of Second remain:
  // 1 + 3 = 4.
  EXPECT_EQ(scenes().CountComponents<Probe>(false), 4u);
  EXPECT_EQ(scenes().FindComponent<Probe>()->name(), "First.B");
  EXPECT_EQ(scenes().FindComponent<Probe>(true)->name(), "First.A");
}

TEST_F(SceneManagerTest, ASourceThatFailsIsReportedAndLoadsNothing) {
  scenes().RegisterSource("Broken", [](Scene&) { throw ArgumentError("bad content"); });
  LogCapture capture;
  const auto load = scenes().LoadSceneAsync("Broken");
  // A failed build ends the load in this one step, where a good load needs a second step to
  // activate.
  world.Step(0.01f);
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(load->failed());
  EXPECT_EQ(scenes().GetSceneByName("Broken"), nullptr);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  // The failed load does not free the name, and registering a name twice throws.
  EXPECT_THROW(scenes().RegisterSource("Broken", [](Scene&) {}), ArgumentError);
}

}  // namespace
}  // namespace engine
