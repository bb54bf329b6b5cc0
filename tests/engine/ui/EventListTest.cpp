/*
 * Checks event lists in two halves. The first adds callbacks in code and changes, clears or
 * destroys the list from inside a running callback, which pins down what an invocation does when
 * its own list changes. The second loads small JSON scenes, where a listener names a target id, a
 * method and at most one fixed argument, and follows it from registration through scene building
 * to the call. Types must be registered before content is loaded, and a scene loaded before its
 * components are looked up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentBuildError.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/registry/EventHandlerMark.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventList.h"
#include "engine/ui/Toggle.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// A target for persistent listeners: two methods marked for events, one that is not.
class Counter : public Component {
 public:
  void Add(std::int32_t amount) { total += amount; }
  void Reset() { total = 0; }
  void Secret() { total = -1000; }
  std::int32_t total = 0;
};

// Owns the event lists content fills.
class Trigger : public Component {
 public:
  EventList<>& onFire() { return onFire_; }
  EventList<std::int32_t>& onAmount() { return onAmount_; }

 private:
  EventList<> onFire_;
  EventList<std::int32_t> onAmount_;
};

// Each Mark applies to the Method named just before it, so Add and Reset can be bound from content
// while Secret, known to the registry but unmarked, is refused. Reordering the chain would change
// which methods content can call.
void RegisterTestTypes(TypeRegistry& registry) {
  RegisterEngineTypes(registry);
  registry.Class<Counter>("VandrelGames.Counter")
      .Base<Component>()
      .Field("total", &Counter::total)
      .Method("Add", &Counter::Add)
      .Mark(EventHandlerMark{})
      .Method("Reset", &Counter::Reset)
      .Mark(EventHandlerMark{})
      .Method("Secret", &Counter::Secret);
  registry.Class<Trigger>("VandrelGames.Trigger")
      .Base<Component>()
      .Property("onFire", &Trigger::onFire)
      .Property("onAmount", &Trigger::onAmount);
}

// An id of 0 stands for no listener, and removing an id twice returns false the second time. The
// call with 7 reaches both listeners, 8 only the second, and 9 none.
TEST(EventListTest, RunTimeListenersRunInOrderAndCanBeRemoved) {
  EventList<int> list;
  Lines log;
  const auto first = list.AddListener([&](int v) { log.push_back("first " + std::to_string(v)); });
  list.AddListener([&](int v) { log.push_back("second " + std::to_string(v)); });
  EXPECT_EQ(list.AddListener(nullptr), 0u) << "an empty callback is not added";
  list.Invoke(7);
  EXPECT_TRUE(list.RemoveListener(first));
  EXPECT_FALSE(list.RemoveListener(first));
  list.Invoke(8);
  list.RemoveAllListeners();
  list.Invoke(9);
  EXPECT_EQ(log, (Lines{"first 7", "second 7", "second 8"}));
  EXPECT_EQ(list.listenerCount(), 0);
}

// A removal counts at once, even for a listener whose turn has not come, while an addition waits
// for the next invocation. The second call thus logs middle, then the listener added by the first.
TEST(EventListTest, ChangesDuringAnInvocationTakeEffectSafely) {
  EventList<> list;
  Lines log;
  EventList<>::ListenerId self = 0, later = 0;
  self = list.AddListener([&] {
    log.push_back("self");
    list.RemoveListener(self);
    list.RemoveListener(later);
    list.AddListener([&] { log.push_back("added"); });
  });
  list.AddListener([&] { log.push_back("middle"); });
  later = list.AddListener([&] { log.push_back("later"); });
  list.Invoke();
  EXPECT_EQ(log, (Lines{"self", "middle"})) << "removed ones are skipped, added ones wait";
  log.clear();
  list.Invoke();
  EXPECT_EQ(log, (Lines{"middle", "added"}));
}

TEST(EventListTest, ListenerThatAddsListenersKeepsItsOwnStateWhileRunning) {
  // Small captures live inside the callback itself, so the running listener must stay put
  // while the listeners it adds make room.
  EventList<> list;
  struct State {
    EventList<>* list;
    int calls = 0;
  } state{&list};
  list.AddListener([&state] {
    for (int i = 0; i < 8; ++i) state.list->AddListener([] {});
    ++state.calls;
  });
  list.Invoke();
  list.Invoke();
  EXPECT_EQ(state.calls, 2);
  // One listener plus eight from each of two invocations makes 17. The first eight do run in the
  // second invocation, but they are empty and add nothing.
  EXPECT_EQ(list.listenerCount(), 17);
}

TEST(EventListTest, ListenerThatRemovesAllDuringTheInvocationStopsTheRest) {
  EventList<> list;
  Lines log;
  list.AddListener([&] {
    log.push_back("clear");
    list.RemoveAllListeners();
  });
  list.AddListener([&] { log.push_back("never"); });
  list.Invoke();
  list.Invoke();
  EXPECT_EQ(log, (Lines{"clear"}));
}

TEST(EventListTest, ListenerThatDestroysTheListEndsTheInvocation) {
  auto list = std::make_unique<EventList<>>();
  Lines log;
  list->AddListener([&] {
    log.push_back("destroy");
    // The list is gone before this callback returns, so Invoke has to notice that without reading
    // the list and leave the second listener uncalled.
    list.reset();
  });
  list->AddListener([&] { log.push_back("after"); });
  list->Invoke();
  EXPECT_EQ(log, (Lines{"destroy"}));
}

// Unlike a list standing alone, a list inside a component goes on to its next listener after the
// host is destroyed, because the host is kept until the invocation ends. The Ref still reads as
// empty afterwards, so the object does count as destroyed.
TEST(EventListTest, ListenerThatDestroysTheHostNowIsSafe) {
  World world;
  SceneObject& host = SceneObject::Create("Host");
  auto& trigger = host.AddComponent<Trigger>();
  Ref<SceneObject> alive(host);
  Lines log;
  trigger.onFire().AddListener([&] {
    log.push_back("destroy");
    DestroyNow(host);
  });
  trigger.onFire().AddListener([&] { log.push_back("after"); });
  trigger.onFire().Invoke();
  EXPECT_EQ(log, (Lines{"destroy", "after"})) << "the host is kept until the invocation ends";
  EXPECT_FALSE(alive);
}

TEST(EventListTest, ErrorOfAListenerIsLoggedAndTheNextRuns) {
  EventList<> list;
  LogCapture capture;
  bool ran = false;
  list.AddListener([] { throw std::runtime_error("boom"); });
  list.AddListener([&] { ran = true; });
  list.Invoke();
  EXPECT_TRUE(ran);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

// The loader is built from the world and the registry, so it is declared after both, as members
// are initialized in declaration order. The constructor body registers the types last, which is
// early enough because content is loaded only in the test bodies.
class EventListContentTest : public ::testing::Test {
 protected:
  EventListContentTest() { RegisterTestTypes(registry); }

  // Loads a scene whose trigger fires into a counter with these listener fields.
  Scene& LoadWith(const std::string& triggerFields, const std::string& name = "S") {
    // The fields are spliced in as raw JSON and the name without escaping, so callers pass a
    // complete object and a name free of quotes. The trigger stays the second object, as the
    // refusal test expects the path objects[1].
    const std::string scene = R"({"scene": ")" + name + R"(", "objects": [
        {"name": "Counter", "id": "counterObject",
         "components": [{"type": "VandrelGames.Counter", "id": "counter"}]},
        {"name": "Trigger", "components": [{"type": "VandrelGames.Trigger",
                                            "fields": )" +
                              triggerFields + "}]}]}";
    const ContentReport report = loader.LoadText(name + ".json", scene);
    // Text the loader rejects ends here as a plain runtime_error, while a listener that cannot be
    // bound is expected from LoadScene, as a ContentBuildError.
    if (!report.ok()) throw std::runtime_error(report.ToString());
    return world.scenes().LoadScene(name);
  }
  Counter& counter() { return *SceneObject::Find("Counter")->GetComponent<Counter>(); }
  Trigger& trigger() { return *SceneObject::Find("Trigger")->GetComponent<Trigger>(); }

  TypeRegistry registry;
  World world;
  ContentLoader loader{world, registry};
};

// The fixed 3 and the fixed 4, a float turned into an integer, give 7. The 5 passed to Invoke then
// gives 12, and it arrives although the counter's object is inactive by that time.
TEST_F(EventListContentTest, PersistentListenersCallRegisteredMethodsWithTheirArguments) {
  LoadWith(R"({
      "onFire": {"listeners": [
          {"target": {"ref": "counter"}, "method": "Add", "intArgument": 3},
          {"target": {"ref": "counter"}, "method": "Add", "floatArgument": 4},
          {"target": {"ref": "counterObject"}, "method": "SetActive", "boolArgument": false}]},
      "onAmount": {"listeners": [{"target": {"ref": "counter"}, "method": "Add"}]}})");
  Counter& c = counter();
  EXPECT_EQ(trigger().onFire().GetPersistentEventCount(), 3);
  trigger().onFire().Invoke();
  EXPECT_EQ(c.total, 7) << "fixed arguments, converted to the parameter";
  EXPECT_FALSE(c.sceneObject().activeSelf()) << "an object is a target too";
  trigger().onAmount().Invoke(5);
  EXPECT_EQ(c.total, 12) << "without a fixed argument the invocation's own is passed";
}

TEST_F(EventListContentTest, RefusesListenersThatNameNoRegisteredEventMethod) {
  struct Case {
    const char* label;
    std::string listener;
    std::string reason;
  };
  const std::vector<Case> cases{
      {"a method not marked for events", R"("method": "Secret")",
       "VandrelGames.Counter.Secret is not registered for events with no argument"},
      {"an unknown method", R"("method": "Explode")",
       "VandrelGames.Counter has no method \"Explode\""},
      {"an argument the method does not take", R"("method": "Reset", "intArgument": 1)",
       "VandrelGames.Counter.Reset is not registered for events with the argument 1"},
      {"an argument that does not convert", R"("method": "Add", "stringArgument": "x")",
       "VandrelGames.Counter.Add is not registered for events with the argument \"x\""},
      {"two arguments", R"("method": "Add", "intArgument": 1, "floatArgument": 2)",
       "a listener takes one argument at most"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string fields =
        R"({"onFire": {"listeners": [{"target": {"ref": "counter"}, )" + c.listener + "}]}}";
    try {
      // The label serves as the scene name too, so each case loads a scene of its own.
      LoadWith(fields, c.label);
      ADD_FAILURE() << "the scene loaded";
    } catch (const ContentBuildError& error) {
      const std::string text = error.what();
      EXPECT_NE(text.find(c.reason), std::string::npos) << text;
      EXPECT_NE(text.find("$.objects[1].components[0].fields.onFire"), std::string::npos) << text;
    }
    EXPECT_EQ(SceneObject::Find("Counter"), nullptr) << "nothing of the scene stays";
  }
}

// The listener comes before isOn in the content, so it may already be bound when the value is set,
// and the total of 0 shows it was not called. The later switch to false adds the fixed 5 instead
// of passing the toggle's bool.
TEST_F(EventListContentTest, ListenersDoNotRunWhileTheSceneIsBuilt) {
  const ContentReport report = loader.LoadText("t.json", R"({"scene": "T", "objects": [
      {"name": "Counter", "components": [{"type": "VandrelGames.Counter", "id": "counter"}]},
      {"name": "Switch", "components": [{"type": "Engine.UI.Toggle", "fields": {
          "onValueChanged": {"listeners": [
              {"target": {"ref": "counter"}, "method": "Add", "intArgument": 5}]},
          "isOn": true}}]}]})");
  ASSERT_TRUE(report.ok()) << report.ToString();
  world.scenes().LoadScene("T");
  EXPECT_EQ(counter().total, 0) << "loading sets the value quietly";
  auto& toggle = *SceneObject::Find("Switch")->GetComponent<Toggle>();
  EXPECT_TRUE(toggle.isOn());
  toggle.SetIsOn(false);
  EXPECT_EQ(counter().total, 5);
}

// The copy's listener points at the copy's own counter, so that total becomes 2 and the template's
// stays 0. The listener added in code sits only on the template, and invoking the copy leaves it
// uncalled.
TEST_F(EventListContentTest, TemplateCopiesCallTheirOwnTargets) {
  const ContentReport report = loader.LoadText("t.json", R"({"template": "Pad", "root": {
      "name": "Pad", "components": [
          {"type": "VandrelGames.Counter", "id": "counter"},
          {"type": "VandrelGames.Trigger", "fields": {"onFire": {"listeners": [
              {"target": {"ref": "counter"}, "method": "Add", "intArgument": 2}]}}}]}})");
  ASSERT_TRUE(report.ok()) << report.ToString();
  const SceneObject& original = *world.assets().FindTemplate("Pad");
  int codeListener = 0;
  original.GetComponent<Trigger>()->onFire().AddListener([&] { ++codeListener; });
  SceneObject& copy = SceneObject::Instantiate(original);
  copy.GetComponent<Trigger>()->onFire().Invoke();
  EXPECT_EQ(copy.GetComponent<Counter>()->total, 2);
  EXPECT_EQ(original.GetComponent<Counter>()->total, 0);
  EXPECT_EQ(codeListener, 0) << "run-time listeners stay with the original";
}

}  // namespace
}  // namespace engine
