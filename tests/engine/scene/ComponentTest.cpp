/*
 * Pins the exact order of component hooks while objects are activated, stepped, reparented and
 * destroyed, also when a hook itself changes the tree. Recorder components append one line per
 * hook to a log owned by the fixture, and tests drain it with TakeLog and compare it with an
 * expected sequence. Draining before the action of interest is what keeps setup lines out of a
 * comparison. Callbacks set on a Recorder let a test act from inside a hook.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/scene/Component.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// Writes "<object>:<hook>" for every hook it receives.
class Recorder : public Component {
 public:
  // The log is borrowed and must outlive the component, because teardown hooks still write to it.
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}

  void OnCreated() override { Write("created"); }
  void OnEnabled() override {
    // The line is written before the callback runs, so hooks that the callback sets off appear
    // after it in the log.
    Write("enabled");
    if (onEnabled) onEnabled(*this);
  }
  void OnStart() override { Write("start"); }
  void OnFrameStep() override {
    Write("frame");
    if (onFrame) onFrame(*this);
  }
  void OnDisabled() override { Write("disabled"); }
  void OnDestroyed() override {
    Write("destroyed");
    if (onDestroyed) onDestroyed(*this);
  }

  // Optional; a hook whose callback is empty just writes its line.
  std::function<void(Recorder&)> onEnabled;
  std::function<void(Recorder&)> onFrame;
  std::function<void(Recorder&)> onDestroyed;

 private:
  void Write(const char* hook) { log_->push_back(name() + ":" + hook); }
  std::vector<std::string>* log_;
};

class ComponentTest : public ::testing::Test {
 protected:
  // The parent is set before the Recorder is added, so under an inactive parent the created and
  // enabled hooks wait for that parent's activation.
  SceneObject& Make(const std::string& name, Transform* parent = nullptr) {
    SceneObject& object = SceneObject::Create(name);
    if (parent != nullptr) object.transform().SetParent(parent, false);
    object.AddComponent<Recorder>(&log);
    return object;
  }

  // Leaves the log empty, so each call returns just the hooks since the previous one.
  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

  std::vector<std::string> log;  // outlives the World, whose end still writes to it
  World world;
};

using Lines = std::vector<std::string>;

Lines ChildNames(const SceneObject& object) {
  Lines names;
  for (const auto& child : object.children()) names.push_back(child->name());
  return names;
}

TEST_F(ComponentTest, CreatedAndEnabledRunInsideAddComponentAndStartPrecedesTheFirstFrameStep) {
  Make("A");
  EXPECT_EQ(TakeLog(), (Lines{"A:created", "A:enabled"}));
  // Two steps give two frame lines but a single start.
  world.Step(0.01f);
  world.Step(0.01f);
  EXPECT_EQ(TakeLog(), (Lines{"A:start", "A:frame", "A:frame"}));
}

TEST_F(ComponentTest, InactiveObjectDefersCreationUntilItsFirstActivation) {
  SceneObject& object = SceneObject::Create("A");
  object.SetActive(false);
  object.AddComponent<Recorder>(&log);
  world.Step(0.01f);
  EXPECT_TRUE(TakeLog().empty());

  object.SetActive(true);
  EXPECT_EQ(TakeLog(), (Lines{"A:created", "A:enabled"}));
  world.Step(0.01f);
  // The second activation logs enabled alone: created and start ran the first time and don't
  // repeat.
  object.SetActive(false);
  world.Step(0.01f);
  object.SetActive(true);
  world.Step(0.01f);
  EXPECT_EQ(TakeLog(), (Lines{"A:start", "A:frame", "A:disabled", "A:enabled", "A:frame"}));
}

TEST_F(ComponentTest, DisabledComponentIsCreatedButStartsOnlyOnceEnabled) {
  SceneObject& object = SceneObject::Create("A");
  object.SetActive(false);
  auto& recorder = object.AddComponent<Recorder>(&log);
  // Disabled while the object is still inactive, so activating the object brings created without
  // enabled, and the step brings neither start nor frame.
  recorder.SetEnabled(false);
  object.SetActive(true);
  world.Step(0.01f);
  EXPECT_EQ(TakeLog(), (Lines{"A:created"}));
  EXPECT_FALSE(recorder.isActiveAndEnabled());

  recorder.SetEnabled(true);
  world.Step(0.01f);
  EXPECT_EQ(TakeLog(), (Lines{"A:enabled", "A:start", "A:frame"}));
}

TEST_F(ComponentTest, InstantiateCreatesDepthFirstInContentOrder) {
  auto root = SceneObject::CreateDetached("Root");
  root->AddComponent<Recorder>(&log);
  for (const char* name : {"Child1", "Child2"}) {
    auto child = SceneObject::CreateDetached(name);
    child->AddComponent<Recorder>(&log);
    root->AddChild(std::move(child));
  }
  // Attached to Child1 after Child2 has already joined the root. The expected order Root, Child1,
  // Grandchild, Child2 therefore follows the position in the tree, not the order of building.
  auto grandchild = SceneObject::CreateDetached("Grandchild");
  grandchild->AddComponent<Recorder>(&log);
  root->transform().GetChild(0).sceneObject().AddChild(std::move(grandchild));
  EXPECT_TRUE(TakeLog().empty()) << "objects outside every scene get no hooks";

  // The detached root stays owned by this test and gets no hooks. The lines come from the
  // instantiated objects, whose Recorders write to the same log.
  SceneObject::Instantiate(*root);
  EXPECT_EQ(TakeLog(), (Lines{"Root:created", "Root:enabled", "Child1:created", "Child1:enabled",
                              "Grandchild:created", "Grandchild:enabled", "Child2:created",
                              "Child2:enabled"}));
}

TEST_F(ComponentTest, DestroyTearsDownChildrenFirstAtTheEndOfTheFrame) {
  SceneObject& parent = Make("Parent");
  Make("Child", &parent.transform());
  world.Step(0.01f);
  TakeLog();

  // A Ref turns false once its object is gone, so it can be tested after the step where the plain
  // reference can't be used.
  const Ref<SceneObject> ref(&parent);
  // Destroy lets the frame pass finish, which is why Child:frame still follows Parent:frame. Only
  // then does the teardown run, with the child's hooks before the parent's.
  parent.GetComponent<Recorder>()->onFrame = [](Recorder& self) { Destroy(self.sceneObject()); };
  world.Step(0.01f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(TakeLog(), (Lines{"Parent:frame", "Child:frame", "Child:disabled", "Child:destroyed",
                              "Parent:disabled", "Parent:destroyed"}));
}

TEST_F(ComponentTest, DestroyNowInsideItsOwnFrameStepIsSafe) {
  SceneObject& a = Make("A");
  Make("B");
  world.Step(0.01f);
  TakeLog();

  // DestroyNow tears A down while A's own frame hook is still on the stack, so A:disabled and
  // A:destroyed come before B:frame. The callback must not touch self after the call. The second
  // step shows that B is still stepped and A is not.
  a.GetComponent<Recorder>()->onFrame = [](Recorder& self) { DestroyNow(self.sceneObject()); };
  world.Step(0.01f);
  world.Step(0.01f);
  EXPECT_EQ(TakeLog(), (Lines{"A:frame", "A:disabled", "A:destroyed", "B:frame", "B:frame"}));
}

TEST_F(ComponentTest, FrameStepListChangedDuringItsOwnPass) {
  SceneObject& a = Make("A");
  SceneObject& b = Make("B");
  Make("C");
  world.Step(0.01f);
  TakeLog();

  a.GetComponent<Recorder>()->onFrame = [&](Recorder& self) {
    self.onFrame = nullptr;
    DestroyNow(b);  // later in the list: it must not step any more
    Make("D");      // added during the pass: waits for its start next frame
  };
  world.Step(0.01f);
  // In this step D:start comes before A:frame: pending starts run ahead of the whole frame pass,
  // not just before D's own frame.
  world.Step(0.01f);
  EXPECT_EQ(TakeLog(), (Lines{"A:frame", "B:disabled", "B:destroyed", "D:created", "D:enabled",
                              "C:frame", "D:start", "A:frame", "C:frame", "D:frame"}));
}

TEST_F(ComponentTest, AnObjectAdoptedIntoATreeBeingDestroyedIsRefusedNotFreedUntornDown) {
  auto original = SceneObject::CreateDetached("Copy");
  original->AddComponent<Recorder>(&log);
  // The template is handed to the world's assets, and the reference stays usable for the
  // Instantiate case below.
  SceneObject& templateRoot = world.assets().AddTemplate("Copy", std::move(original));
  struct Case {
    const char* path;
    const char* refused;
    std::function<void(SceneObject& dying)> adopt;
    Lines newcomerLines;  // what the newcomer went through; it must still be alive after
  };
  // SetParent begins with an object already live in the scene, so its created and enabled lines
  // appear before the refusal. The other two paths bring in objects that have had no hooks yet,
  // and being refused they never get any.
  const Case cases[] = {
      {"SetParent",
       "Newcomer",
       [&](SceneObject& dying) { Make("Newcomer").transform().SetParent(&dying.transform()); },
       {"Newcomer:created", "Newcomer:enabled"}},
      {"Instantiate under it",
       "Copy",
       [&](SceneObject& dying) { SceneObject::Instantiate(templateRoot, &dying.transform()); },
       {}},
      {"AddChild",
       "Newcomer",
       [&](SceneObject& dying) {
         auto child = SceneObject::CreateDetached("Newcomer");
         child->AddComponent<Recorder>(&log);
         dying.AddChild(std::move(child));
       },
       {}},
  };
  for (const Case& c : cases) {
    SceneObject& parent = Make("Parent");
    // Runs from the parent's OnDestroyed, when its teardown is already under way, so the adoption
    // must be refused.
    parent.GetComponent<Recorder>()->onDestroyed = [&](Recorder& self) {
      c.adopt(self.sceneObject());
    };
    TakeLog();
    LogCapture capture;
    DestroyNow(parent);
    // Recorder writes Parent:destroyed before calling the callback, so the newcomer's lines come
    // last. No disabled or destroyed line for it may appear here.
    Lines expected{"Parent:disabled", "Parent:destroyed"};
    expected.insert(expected.end(), c.newcomerLines.begin(), c.newcomerLines.end());
    EXPECT_EQ(TakeLog(), expected) << c.path;
    // The error thrown inside the hook doesn't escape DestroyNow; it arrives as exactly one logged
    // error, naming both objects.
    EXPECT_EQ(capture.Messages(LogLevel::Error),
              (Lines{std::string("engine::InvalidOperationError: 'Parent' is being destroyed and "
                                 "cannot take '") +
                     c.refused + "' as a child"}))
        << c.path;
    // A refused object that was live remains in the scene. Its two teardown lines show it was left
    // intact, and removing it keeps it from being found in the next case.
    if (SceneObject* newcomer = SceneObject::Find("Newcomer")) {
      DestroyNow(*newcomer);
      EXPECT_EQ(TakeLog(), (Lines{"Newcomer:disabled", "Newcomer:destroyed"})) << c.path;
    }
    EXPECT_EQ(SceneObject::Find("Copy"), nullptr) << c.path;
  }
}

TEST_F(ComponentTest, HooksThatDestroyReparentAndAddSiblingsDuringActivationAndTeardown) {
  SceneObject& parent = SceneObject::Create("Parent");
  // Inactive while A to D are built, so their created and enabled hooks are all still pending when
  // the activation pass begins.
  parent.SetActive(false);
  SceneObject& a = Make("A", &parent.transform());
  SceneObject& b = Make("B", &parent.transform());
  SceneObject& c = Make("C", &parent.transform());
  SceneObject& d = Make("D", &parent.transform());
  SceneObject& elsewhere = Make("Elsewhere");
  SceneObject& g = Make("G", &elsewhere.transform());
  TakeLog();

  // B is destroyed before its creation hook, so it leaves no lines at all. C moves under the
  // active Elsewhere and E joins the parent, which is already active, so both are activated on the
  // spot. D, still waiting in the interrupted pass, comes last.
  a.GetComponent<Recorder>()->onEnabled = [&](Recorder&) {
    DestroyNow(b);  // a later sibling in the same pass
    c.transform().SetParent(&elsewhere.transform(), false);
    Make("E", &parent.transform());
  };
  parent.SetActive(true);
  EXPECT_EQ(TakeLog(), (Lines{"A:created", "A:enabled", "C:created", "C:enabled", "E:created",
                              "E:enabled", "D:created", "D:enabled"}));
  EXPECT_EQ(ChildNames(parent), (Lines{"A", "D", "E"}));
  EXPECT_EQ(ChildNames(elsewhere), (Lines{"G", "C"}));
  // D has closed up to index 1 in A, D, E, and C was appended after G.
  EXPECT_EQ(d.transform().GetSiblingIndex(), 1);
  EXPECT_EQ(c.transform().GetSiblingIndex(), 1);

  const Ref<SceneObject> cRef(&c);
  // D is torn down between A and E, so the lines for C and F land in the middle of the parent's
  // teardown, and E must still get its hooks afterwards. The parent has no Recorder and adds no
  // lines.
  d.GetComponent<Recorder>()->onDestroyed = [&](Recorder&) {
    DestroyNow(c);  // outside the dying tree, so it goes with its hooks
    g.transform().SetParent(nullptr);
    Make("F", &elsewhere.transform());
  };
  DestroyNow(parent);
  EXPECT_EQ(TakeLog(),
            (Lines{"A:disabled", "A:destroyed", "D:disabled", "D:destroyed", "C:disabled",
                   "C:destroyed", "F:created", "F:enabled", "E:disabled", "E:destroyed"}));
  EXPECT_FALSE(cRef);
  EXPECT_EQ(ChildNames(elsewhere), (Lines{"F"}));
  Lines roots;
  for (SceneObject* root : world.scenes().activeScene().GetRootObjects()) {
    roots.push_back(root->name());
  }
  // G was moved to the top level, so it is appended behind Elsewhere.
  EXPECT_EQ(roots, (Lines{"Elsewhere", "G"}));
  EXPECT_EQ(g.transform().GetSiblingIndex(), 1);
  // None of these objects has been stepped before, so all three start here. G precedes F although
  // F sits under Elsewhere: the order follows when they were enabled, not the tree.
  world.Step(0.01f);
  EXPECT_EQ(TakeLog(), (Lines{"Elsewhere:start", "G:start", "F:start", "Elsewhere:frame", "G:frame",
                              "F:frame"}));
}

TEST_F(ComponentTest, DestroyingAComponentLeavesTheObject) {
  SceneObject& object = Make("A");
  world.Step(0.01f);
  TakeLog();
  // The component still gets this step's frame hook before it is torn down.
  Destroy(*object.GetComponent<Recorder>());
  EXPECT_NE(object.GetComponent<Recorder>(), nullptr) << "still there until the end of the frame";
  world.Step(0.01f);
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(TakeLog(), (Lines{"A:frame", "A:disabled", "A:destroyed"}));
  // A transform can't be destroyed apart from its object.
  EXPECT_THROW(Destroy(object.transform()), InvalidOperationError);
}

TEST_F(ComponentTest, RoutinesStartFromOnCreatedAndStopOnDeactivation) {
  struct Ticker : Component {
    void OnCreated() override { EXPECT_FALSE(StartRoutine(Tick(ticks)).empty()); }
    static Enumerator Tick(int& ticks) {
      // Never returns, so it ends only by being stopped. It counts through a reference to the
      // component's own field and so must not run on after the component is gone.
      for (;;) {
        ++ticks;
        co_yield nullptr;
      }
    }
    int ticks = 0;
  };
  SceneObject& object = SceneObject::Create("Ticker");
  auto& ticker = object.AddComponent<Ticker>();
  world.Step(0.01f);
  // The count is one ahead of the single step taken so far.
  EXPECT_EQ(ticker.ticks, 2);
  object.SetActive(false);
  // Reactivation doesn't call OnCreated again, so nothing starts a new routine and the count stays
  // at 2.
  object.SetActive(true);
  world.Step(0.01f);
  EXPECT_EQ(ticker.ticks, 2) << "deactivation stops the routine for good";
}

}  // namespace
}  // namespace engine
