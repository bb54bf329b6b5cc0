/*
 * Drives routines through a World and checks when they step, stop and release their frames.
 * StartRoutine runs the first step on the spot; later steps come while the world steps, in the
 * frame pass, at a fixed step or after the late steps, depending on the value yielded. A routine
 * belongs to a host component and ends with the host's object, by its handle, by an error of its
 * own or by running out. Many tests note Time::frameCount() in a Steps and compare the list of
 * frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/CustomWait.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/WaitUntil.h"
#include "engine/routine/WaitWhile.h"
#include "engine/scene/Component.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// Adds nothing to Component; the tests just need something that can own routines.
class Host : public Component {};

// Records the frame numbers at which a routine's steps ran.
struct Steps {
  // Frame 0 is the time before the first world.Step, so {0, 1} reads as one step inside
  // StartRoutine and one in the first frame.
  std::vector<long long> frames;
  void Mark() { frames.push_back(static_cast<long long>(Time::frameCount())); }
};

// Sets a flag when destroyed: shows that a routine's frame was released.
struct Released {
  bool* flag;
  ~Released() { *flag = true; }
};

Enumerator EveryFrame(Steps& steps) {
  for (;;) {
    steps.Mark();
    co_yield nullptr;
  }
}

// Marks once inside StartRoutine and once when the wait is over, so the two entries give the frame
// of the start and the frame of the resumption.
Enumerator MarkAfter(Steps& steps, Yielded wait) {
  steps.Mark();
  co_yield std::move(wait);
  steps.Mark();
}

// Gives each test a world of its own with one object and one Host on it. Members are built in the
// order of their declaration, and the host is added to the object, so that order has to stay.
class RoutineSchedulerTest : public testing::Test {
 protected:
  World world;
  SceneObject& object = SceneObject::Create("host");
  Host& host = object.AddComponent<Host>();

  // A frame time of 0.25 s is exact in binary, so sums of it carry no rounding error and a wait of
  // 0.5 s ends after exactly two frames.
  void Frames(int count, float dt = 0.25f) {
    for (int i = 0; i < count; ++i) world.Step(dt);
  }
};

TEST_F(RoutineSchedulerTest, FirstStepRunsInsideStartAndHandleReportsAnEndThere) {
  Steps steps;
  const RoutineHandle looping = host.StartRoutine(EveryFrame(steps));
  EXPECT_EQ(steps.frames.size(), 1u);
  EXPECT_TRUE(looping.running());

  bool ran = false;
  // What the routine needs comes in as a parameter, because parameters live in the coroutine's
  // frame, whereas captures live in the lambda object and last only as long as it does.
  auto once = [](bool& ran) -> Enumerator {
    ran = true;
    co_return;
  };
  const RoutineHandle ended = host.StartRoutine(once(ran));
  EXPECT_TRUE(ran);
  EXPECT_FALSE(ended.running());
  EXPECT_FALSE(RoutineHandle().running());
}

// Starts a routine from its first frame step, in the middle of a frame.
class StartsInFrameStep : public Component {
 public:
  Enumerator routine;
  void OnFrameStep() override {
    // The Done() check keeps later frame steps from starting it again once the sequence has been
    // moved out.
    if (!routine.Done()) StartRoutine(std::move(routine));
  }
};

TEST_F(RoutineSchedulerTest, NextFrameWaitResumesOncePerFrame) {
  Steps steps;
  object.AddComponent<StartsInFrameStep>().routine = EveryFrame(steps);
  Frames(3);
  // The start inside frame 1 counts as the routine's step for that frame; a further resumption in
  // the same frame would put 1 in the list twice.
  EXPECT_EQ(steps.frames, (std::vector<long long>{1, 2, 3}));
}

// Frames after which a wait of `seconds` resumes, at a frame time of 0.25 s.
struct SecondsCase {
  float timeScale;
  bool realtime;
  float seconds;
  int framesToResume;  // 0: never within eight frames
};

class WaitSecondsTest : public RoutineSchedulerTest,
                        public testing::WithParamInterface<SecondsCase> {};

TEST_P(WaitSecondsTest, ResumesOnceEnoughTimeHasPassed) {
  const SecondsCase c = GetParam();
  Time::SetTimeScale(c.timeScale);
  Steps steps;
  host.StartRoutine(MarkAfter(steps, WaitSeconds{c.seconds, c.realtime}));
  int frames = 0;
  // The cap lets the cases that never resume come to an end; the longest of the others needs four
  // frames.
  while (steps.frames.size() < 2 && frames < 8) {
    Frames(1);
    ++frames;
  }
  if (c.framesToResume == 0) {
    EXPECT_EQ(steps.frames.size(), 1u);
  } else {
    ASSERT_EQ(steps.frames.size(), 2u);
    EXPECT_EQ(frames, c.framesToResume);
  }
}

// At 0.25 s a frame a scaled wait takes seconds / (0.25 * timeScale) frames: 1.0 / (0.25 * 2) = 2
// and 0.5 / (0.25 * 0.5) = 4. A realtime wait ignores the scale, so 0.75 / 0.25 = 3 even at scale
// 0, where a scaled wait gets no nearer to its end. A wait of zero still costs one frame.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitSecondsTest,
    testing::Values(SecondsCase{1.0f, false, 0.5f, 2}, SecondsCase{1.0f, false, 0.0f, 1},
                    SecondsCase{2.0f, false, 1.0f, 2}, SecondsCase{0.5f, false, 0.5f, 4},
                    SecondsCase{0.0f, false, 0.25f, 0}, SecondsCase{0.0f, true, 0.75f, 3},
                    SecondsCase{4.0f, true, 0.5f, 2},
                    // Not-a-number and negative waits are no wait; an infinite one never ends.
                    SecondsCase{1.0f, false, std::numeric_limits<float>::quiet_NaN(), 1},
                    SecondsCase{1.0f, true, std::numeric_limits<float>::quiet_NaN(), 1},
                    SecondsCase{1.0f, false, -3.0f, 1},
                    SecondsCase{1.0f, false, std::numeric_limits<float>::infinity(), 0}));

// Steps that record which hook or routine ran, to show where a routine resumes in the frame.
class Recorder : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  void OnFrameStep() override { log->push_back("frame step"); }
  void OnLateStep() override { log->push_back("late step"); }
};

TEST_F(RoutineSchedulerTest, EndOfFrameWaitResumesAfterLateStepsOfTheSameFrame) {
  std::vector<std::string> log;
  object.AddComponent<Recorder>().log = &log;
  auto routine = [](std::vector<std::string>& log) -> Enumerator {
    for (int i = 0; i < 2; ++i) {
      // The first wait is yielded before frame 1 and met at its end. The second is yielded while
      // the end of frame 1 is being handled and has to hold until frame 2, or the loop would run
      // out within one frame.
      co_yield WaitEndOfFrame{};
      log.push_back("end of frame " + std::to_string(Time::frameCount()));
    }
  };
  host.StartRoutine(routine(log));
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"frame step", "late step", "end of frame 1",
                                           "frame step", "late step", "end of frame 2"}));
}

class FixedStepCounter : public Component {
 public:
  int steps = 0;
  void OnFixedStep() override { ++steps; }
};

TEST_F(RoutineSchedulerTest, FixedStepWaitResumesAtEachFixedStep) {
  const FixedStepCounter& counter = object.AddComponent<FixedStepCounter>();
  int resumes = 0;
  auto routine = [](int& resumes) -> Enumerator {
    for (;;) {
      co_yield WaitFixedStep{};
      ++resumes;
    }
  };
  host.StartRoutine(routine(resumes));
  Frames(3, 0.05f);
  // Only a lower bound, as a guard against both counts being zero; the real claim is the next
  // line, that the routine resumes as often as OnFixedStep runs.
  EXPECT_GE(resumes, 6);
  EXPECT_EQ(resumes, counter.steps);
  Time::SetTimeScale(0.0f);
  Frames(3, 0.05f);
  EXPECT_EQ(resumes, counter.steps);
}

TEST_F(RoutineSchedulerTest, ConditionsAreCheckedOnceAFrameFromTheNextFrameOn) {
  bool open = true;
  Steps until;
  Steps whileClosed;
  host.StartRoutine(MarkAfter(until, WaitUntil([&] { return open; })));
  host.StartRoutine(MarkAfter(whileClosed, WaitWhile([&] { return !open; })));
  Frames(1);
  // Both conditions hold from the outset, yet the second mark falls in frame 1 and not in frame 0:
  // StartRoutine does not let a routine through on its first check.
  EXPECT_EQ(until.frames, (std::vector<long long>{0, 1}));
  EXPECT_EQ(whileClosed.frames, (std::vector<long long>{0, 1}));

  open = false;
  Steps later;
  host.StartRoutine(MarkAfter(later, WaitUntil([&] { return open; })));
  Frames(2);
  open = true;
  Frames(2);
  // Started in frame 1, held back in frames 2 and 3, and let through in frame 4, the first frame
  // after open was set.
  EXPECT_EQ(later.frames, (std::vector<long long>{1, 4}));
  EXPECT_THROW(WaitUntil(nullptr), ArgumentError);
}

TEST_F(RoutineSchedulerTest, WaitingOnAnotherRoutineResumesOnceItEnded) {
  Steps inner;
  const RoutineHandle awaited = host.StartRoutine(MarkAfter(inner, WaitSeconds{0.5f}));
  Steps outer;
  host.StartRoutine(MarkAfter(outer, awaited));
  Steps onEmpty;
  host.StartRoutine(MarkAfter(onEmpty, RoutineHandle()));
  Frames(3);
  // The awaited routine ends after 0.5 / 0.25 = 2 frames, and the one waiting for it resumes in
  // that same frame. An empty handle has nothing to wait for and costs one frame.
  EXPECT_EQ(inner.frames, (std::vector<long long>{0, 2}));
  EXPECT_EQ(outer.frames, (std::vector<long long>{0, 2}));
  EXPECT_EQ(onEmpty.frames, (std::vector<long long>{0, 1}));
}

// Opens once asked to; polled by every routine that yields it.
class Gate : public CustomWait {
 public:
  bool open = false;
  int polls = 0;
  bool keepWaiting() override {
    ++polls;
    return !open;
  }
};

TEST_F(RoutineSchedulerTest, OneWaitObjectServesManyRoutinesAtOnce) {
  Gate gate;
  const WaitSeconds second{0.5f};
  std::vector<Steps> gated(3);
  std::vector<Steps> timed(2);
  // The gate is borrowed and not copied, which is why the poll count and the opening below can
  // work on this one object.
  for (Steps& steps : gated) host.StartRoutine(MarkAfter(steps, gate));
  host.StartRoutine(MarkAfter(timed[0], second));
  Frames(1);
  host.StartRoutine(MarkAfter(timed[1], second));
  Frames(1);
  // Three routines poll in each of two frames, 3 * 2 = 6; the starts themselves do not poll.
  EXPECT_EQ(gate.polls, 6);
  gate.open = true;
  Frames(2);
  for (const Steps& steps : gated) EXPECT_EQ(steps.frames, (std::vector<long long>{0, 3}));
  // Each routine times the shared wait from its own yield: frames 0 to 2 for the first, 1 to 3 for
  // the second.
  EXPECT_EQ(timed[0].frames, (std::vector<long long>{0, 2}));
  EXPECT_EQ(timed[1].frames, (std::vector<long long>{1, 3}));
}

Enumerator Inner(std::vector<std::string>& log) {
  log.push_back("inner " + std::to_string(Time::frameCount()));
  co_yield nullptr;
  log.push_back("inner " + std::to_string(Time::frameCount()));
}

// Runs one step and ends, without being a coroutine.
class OneStep : public IEnumerator {
 public:
  explicit OneStep(std::vector<std::string>& log) : log_(log) {}
  // True for the one step and false from then on, so the scheduler needs a second call to learn of
  // the end. Current() stays empty, which makes the step last one frame.
  bool MoveNext() override {
    if (done_) return false;
    log_.push_back("plain " + std::to_string(Time::frameCount()));
    done_ = true;
    return true;
  }
  const Yielded& Current() const override { return current_; }

 private:
  std::vector<std::string>& log_;
  Yielded current_;
  bool done_ = false;
};

TEST_F(RoutineSchedulerTest, YieldedSequencesRunNestedInTheSameRoutine) {
  std::vector<std::string> log;
  auto outer = [](std::vector<std::string>& log) -> Enumerator {
    co_yield Inner(log);
    log.push_back("outer " + std::to_string(Time::frameCount()));
    // A local of the coroutine lives in its frame, so the borrowed sequence is still there while
    // the routine steps through it.
    OneStep borrowed(log);
    co_yield borrowed;
    co_yield std::unique_ptr<IEnumerator>(std::make_unique<OneStep>(log));
    log.push_back("outer " + std::to_string(Time::frameCount()));
  };
  const RoutineHandle handle = host.StartRoutine(outer(log));
  EXPECT_EQ(log, (std::vector<std::string>{"inner 0"}));
  Frames(3);
  // A nested sequence that ends gives control back within the same frame, so "inner 1", "outer 1"
  // and the first step of the borrowed sequence share frame 1. Each OneStep holds the routine for
  // one frame, which puts the owned one in frame 2 and the last line in frame 3.
  EXPECT_EQ(log, (std::vector<std::string>{"inner 0", "inner 1", "outer 1", "plain 1", "plain 2",
                                           "outer 3"}));
  EXPECT_FALSE(handle.running());
}

// The guard is a local in the coroutine's frame and the loop has no end, so released turns true
// only when the frame is destroyed, not when the routine is merely marked as ended.
Enumerator HoldUntilReleased(bool& released, int& steps) {
  Released guard{&released};
  for (;;) {
    ++steps;
    co_yield nullptr;
  }
}

TEST_F(RoutineSchedulerTest, RoutinesStopWithTheirHostAndByHandle) {
  struct Case {
    const char* name;
    void (*stop)(SceneObject& object, Host& host, RoutineHandle handle);
  };
  const Case cases[] = {
      {"handle", [](SceneObject&, Host& host, RoutineHandle h) { host.StopRoutine(h); }},
      {"all", [](SceneObject&, Host& host, RoutineHandle) { host.StopAllRoutines(); }},
      {"deactivate", [](SceneObject& object, Host&, RoutineHandle) { object.SetActive(false); }},
      {"deactivate parent",
       [](SceneObject& object, Host&, RoutineHandle) {
         // The object is not switched off itself; it becomes inactive through its new parent, and
         // that has to stop its routines too.
         SceneObject& parent = SceneObject::Create("parent");
         object.transform().SetParent(&parent.transform());
         parent.SetActive(false);
       }},
      {"destroy", [](SceneObject& object, Host&, RoutineHandle) { DestroyNow(object); }},
      {"destroy component", [](SceneObject&, Host& host, RoutineHandle) { DestroyNow(host); }},
  };
  Steps bystander;
  const RoutineHandle other = host.StartRoutine(EveryFrame(bystander));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& target = SceneObject::Create(c.name);
    Host& targetHost = target.AddComponent<Host>();
    bool released = false;
    int steps = 0;
    const RoutineHandle handle = targetHost.StartRoutine(HoldUntilReleased(released, steps));
    Frames(1);
    c.stop(target, targetHost, handle);
    EXPECT_FALSE(handle.running());
    // No pass is running here, so the stop destroys the frame before it returns. A stop from
    // within a pass puts the release off until later.
    EXPECT_TRUE(released);
    Frames(2);
    // One step at the start and one in the first frame; the two frames after the stop must add
    // none.
    EXPECT_EQ(steps, 2);
  }
  EXPECT_TRUE(other.running());
  // One step at its start plus three frames for each of the six cases: 1 + 6 * 3 = 19.
  EXPECT_EQ(bystander.frames.size(), 19u);
}

// Tries to start a routine from its teardown hooks.
class StartsWhileTornDown : public Component {
 public:
  // Points to a list kept by the test, because the handle from OnDestroyed is looked at after the
  // component is gone.
  std::vector<RoutineHandle>* started = nullptr;
  Steps* steps = nullptr;
  void OnDisabled() override { started->push_back(StartRoutine(EveryFrame(*steps))); }
  void OnDestroyed() override { started->push_back(StartRoutine(EveryFrame(*steps))); }
};

TEST_F(RoutineSchedulerTest, RefusesAHostWhoseObjectIsInactiveOrBeingDestroyed) {
  LogCapture capture;
  Steps steps;
  object.SetActive(false);
  EXPECT_TRUE(host.StartRoutine(EveryFrame(steps)).empty());
  EXPECT_TRUE(capture.Contains(
      LogLevel::Warning, "Routine could not be started because the object 'host' is inactive"));

  std::vector<RoutineHandle> started;
  SceneObject& dying = SceneObject::Create("dying");
  auto& tornDown = dying.AddComponent<StartsWhileTornDown>();
  tornDown.started = &started;
  tornDown.steps = &steps;
  DestroyNow(dying);
  ASSERT_EQ(started.size(), 2u);
  for (const RoutineHandle& handle : started) EXPECT_TRUE(handle.empty());
  // Three starts were refused, one on the inactive object and two from the hooks, and none ran
  // even its first step: the refusal comes before the sequence is touched.
  EXPECT_TRUE(steps.frames.empty());
  EXPECT_TRUE(capture.Contains(
      LogLevel::Warning,
      "Routine could not be started because the object 'dying' is being destroyed"));
}

TEST_F(RoutineSchedulerTest, StoppingOneOfAHostsRoutinesLeavesTheOthersToStopWithTheHost) {
  SceneObject& other = SceneObject::Create("other");
  Host& otherHost = other.AddComponent<Host>();
  std::vector<Steps> steps(4);
  std::vector<RoutineHandle> handles;
  for (int i = 0; i < 3; ++i) handles.push_back(host.StartRoutine(EveryFrame(steps[i])));
  handles.push_back(otherHost.StartRoutine(EveryFrame(steps[3])));
  // Takes out the middle one of three, so whatever ties the host to its routines must still reach
  // the one before it and the one after it.
  host.StopRoutine(handles[1]);
  object.SetActive(false);
  EXPECT_FALSE(handles[0].running());
  EXPECT_FALSE(handles[2].running());
  EXPECT_TRUE(handles[3].running());
  Frames(1);
  // These hold just the step made inside StartRoutine, while the routine of the other object has 1
  // + 1 = 2.
  EXPECT_EQ(steps[0].frames.size(), 1u);
  EXPECT_EQ(steps[2].frames.size(), 1u);
  EXPECT_EQ(steps[3].frames.size(), 2u);
}

TEST_F(RoutineSchedulerTest, DisablingTheComponentAloneNeitherStopsNorRefusesItsRoutines) {
  Steps before;
  const RoutineHandle running = host.StartRoutine(EveryFrame(before));
  // The state of the object decides, not that of the component: a disabled host on an active
  // object keeps its routines and may start more.
  host.SetEnabled(false);
  Steps after;
  const RoutineHandle started = host.StartRoutine(EveryFrame(after));
  Frames(2);
  EXPECT_TRUE(running.running());
  EXPECT_TRUE(started.running());
  EXPECT_EQ(before.frames, (std::vector<long long>{0, 1, 2}));
  EXPECT_EQ(after.frames, (std::vector<long long>{0, 1, 2}));
  object.SetActive(false);
  EXPECT_FALSE(running.running());
  EXPECT_FALSE(started.running());
}

// Starts a routine in OnCreated, before OnEnabled, then leaves in the way the case asks.
class LeavesInOnCreated : public Component {
 public:
  enum class Leave { kDeactivate, kDestroySelf, kDestroyObject, kDisable };
  // Static, because OnCreated runs before the caller of AddComponent gets hold of the component to
  // set it up, and because steps and handle are read after an instance has destroyed itself. A
  // test has to set leave and steps before it adds the component.
  static inline Leave leave = Leave::kDeactivate;
  static inline int steps = 0;
  static inline RoutineHandle handle;
  int stepsSeen = 0;  // read by the routine: a step after the host is gone touches freed memory

  void OnCreated() override {
    handle = StartRoutine(Count(*this));
    // Leaving comes last on purpose: after DestroyNow the component no longer exists, so no code
    // below may use its members.
    switch (leave) {
      case Leave::kDeactivate:
        sceneObject().SetActive(false);
        break;
      case Leave::kDestroySelf:
        DestroyNow(*this);
        break;
      case Leave::kDestroyObject:
        DestroyNow(sceneObject());
        break;
      case Leave::kDisable:
        SetEnabled(false);
        break;
    }
  }
  static Enumerator Count(LeavesInOnCreated& self) {
    for (;;) {
      self.stepsSeen = ++steps;
      co_yield nullptr;
    }
  }
};

TEST_F(RoutineSchedulerTest, RoutineStartedInOnCreatedStopsWhenHostIsDeactivatedOrDestroyed) {
  using Leave = LeavesInOnCreated::Leave;
  // kDisable is left out because it lets the routine go on; a test of its own covers it.
  const std::pair<const char*, Leave> cases[] = {{"deactivate", Leave::kDeactivate},
                                                 {"destroy itself", Leave::kDestroySelf},
                                                 {"destroy its object", Leave::kDestroyObject}};
  for (const auto& [name, leave] : cases) {
    SCOPED_TRACE(name);
    LeavesInOnCreated::leave = leave;
    LeavesInOnCreated::steps = 0;
    SceneObject::Create(name).AddComponent<LeavesInOnCreated>();
    EXPECT_FALSE(LeavesInOnCreated::handle.running());
    Frames(2);
    // The single step is the one inside StartRoutine, so the two frames after it added nothing.
    EXPECT_EQ(LeavesInOnCreated::steps, 1);
  }
}

// Notes in its teardown hooks whether a routine of another component of its object still runs.
class WatchesTeardown : public Component {
 public:
  RoutineHandle watched;
  std::vector<bool>* runningInHooks = nullptr;  // outlives the component
  void OnDisabled() override { runningInHooks->push_back(watched.running()); }
  void OnDestroyed() override { runningInHooks->push_back(watched.running()); }
};

TEST_F(RoutineSchedulerTest, EveryRoutineOfADestroyedTreeHasStoppedBeforeItsHooksRun) {
  SceneObject& root = SceneObject::Create("root");
  SceneObject& child = SceneObject::Create("child");
  child.transform().SetParent(&root.transform());
  auto& first = root.AddComponent<WatchesTeardown>();  // its hooks run before the host's
  Host& rootHost = root.AddComponent<Host>();
  auto& childWatcher = child.AddComponent<WatchesTeardown>();  // children go first
  Steps steps;
  first.watched = rootHost.StartRoutine(EveryFrame(steps));
  // The child watches a routine of its parent's host. A teardown that stopped routines object by
  // object, children first, would find this one still running in the child's hooks.
  childWatcher.watched = first.watched;
  std::vector<bool> seen;
  first.runningInHooks = &seen;
  childWatcher.runningInHooks = &seen;
  DestroyNow(root);
  // Two watchers with two hooks each make four entries.
  EXPECT_EQ(seen, std::vector<bool>(4, false));
}

TEST_F(RoutineSchedulerTest, RoutineStartedInOnCreatedOfAComponentThatDisablesItselfGoesOn) {
  LeavesInOnCreated::leave = LeavesInOnCreated::Leave::kDisable;
  LeavesInOnCreated::steps = 0;
  SceneObject& leaving = SceneObject::Create("disables itself");
  leaving.AddComponent<LeavesInOnCreated>();
  Frames(2);
  // One step at the start and two frames make 3, and the count must stay there once the object is
  // destroyed.
  EXPECT_EQ(LeavesInOnCreated::steps, 3);
  DestroyNow(leaving);
  EXPECT_FALSE(LeavesInOnCreated::handle.running());
  Frames(1);
  EXPECT_EQ(LeavesInOnCreated::steps, 3);
}

TEST_F(RoutineSchedulerTest, StoppingDuringAPassTakesEffectAtOnceAndReleasesAfterIt) {
  bool laterReleased = false;
  int laterSteps = 0;
  RoutineHandle later;
  bool selfReleased = false;
  RoutineHandle self;
  auto stopper = [&](bool& releasedAtStop) -> Enumerator {
    Released guard{&selfReleased};
    co_yield nullptr;
    co_yield nullptr;  // both routines wait in the frame queue by now, not as arrivals
    host.StopRoutine(later);
    host.StopRoutine(self);
    // Read inside the stopped routine's own step. Destroying its frame at this point would take
    // the locals away from code that is still running, so the release has to wait until the pass
    // is done with it.
    releasedAtStop = laterReleased || selfReleased;
    co_yield nullptr;
    ADD_FAILURE() << "a stopped routine went on";
  };
  // Starts as true, so the check below also fails if the routine never gets as far as writing to
  // it.
  bool releasedAtStop = true;
  // The order of the two starts matters. In frame 2 the stopper has its turn first, so the other
  // one keeps the two steps from its start and frame 1; the other way round it would take a third.
  self = host.StartRoutine(stopper(releasedAtStop));
  later = host.StartRoutine(HoldUntilReleased(laterReleased, laterSteps));
  Frames(2);
  EXPECT_FALSE(releasedAtStop);
  EXPECT_TRUE(laterReleased);
  EXPECT_TRUE(selfReleased);
  EXPECT_EQ(laterSteps, 2);
  EXPECT_FALSE(self.running());
}

TEST_F(RoutineSchedulerTest, RoutinesThatMovedUpInTheQueueStopAtOnce) {
  auto endsInFrameTwo = []() -> Enumerator {
    co_yield nullptr;
    co_yield nullptr;
  };
  RoutineHandle last;
  auto stopsLastInFrameThree = [&]() -> Enumerator {
    co_yield nullptr;
    co_yield nullptr;
    co_yield nullptr;
    // Three yields put this stop in frame 3, one frame after the first routine has left the queue.
    host.StopRoutine(last);
    for (;;) co_yield nullptr;
  };
  bool lastReleased = false;
  int lastSteps = 0;
  host.StartRoutine(endsInFrameTwo());
  host.StartRoutine(stopsLastInFrameThree());
  last = host.StartRoutine(HoldUntilReleased(lastReleased, lastSteps));
  Frames(3);  // the first ends in frame 2 and the other two move up the queue
  // Start, frame 1 and frame 2 make 3 steps. In frame 3 the routine ahead stops this one before
  // its turn, which works only if the stop finds it at its new place in the queue.
  EXPECT_EQ(lastSteps, 3);
  EXPECT_TRUE(lastReleased);
  EXPECT_FALSE(last.running());
}

TEST_F(RoutineSchedulerTest, RoutinesStartedDuringAPassWaitForTheNextPass) {
  Steps started;
  auto starter = [&]() -> Enumerator {
    co_yield nullptr;
    host.StartRoutine(EveryFrame(started));
  };
  host.StartRoutine(starter());
  Frames(3);
  // The new routine marks 1 inside StartRoutine, in the middle of the frame 1 pass, and is next
  // resumed in frame 2. If it joined the pass already under way, 1 would appear twice.
  EXPECT_EQ(started.frames, (std::vector<long long>{1, 2, 3}));
}

TEST_F(RoutineSchedulerTest, ErrorsAndUnknownYieldsEndOnlyTheRoutineThatRaisedThem) {
  // Deriving from Yieldable is enough for it to compile in a co_yield, but it is none of the waits
  // the scheduler can handle.
  struct Unknown : Yieldable {};
  LogCapture capture;
  auto throwing = []() -> Enumerator {
    co_yield nullptr;
    throw std::runtime_error("boom");
  };
  auto yieldsUnknown = []() -> Enumerator { co_yield Unknown{}; };
  struct Throws : CustomWait {
    bool keepWaiting() override { throw std::logic_error("bad wait"); }
  };
  auto yieldsThrowing = []() -> Enumerator { co_yield Throws{}; };
  const RoutineHandle failing = host.StartRoutine(throwing());
  const RoutineHandle unknown = host.StartRoutine(yieldsUnknown());
  const RoutineHandle badWait = host.StartRoutine(yieldsThrowing());
  Steps steps;
  host.StartRoutine(EveryFrame(steps));
  Frames(2);
  EXPECT_FALSE(failing.running());
  EXPECT_FALSE(unknown.running());
  EXPECT_FALSE(badWait.running());
  EXPECT_EQ(steps.frames.size(), 3u);
  // One error each from the routine's body, from the object that is no wait and from
  // keepWaiting(). The routine beside them still makes its 1 + 2 = 3 steps.
  EXPECT_EQ(capture.Count(LogLevel::Error), 3u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Routine yielded an object that is not a wait"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "std::logic_error: bad wait"));
}

TEST_F(RoutineSchedulerTest, ARoutineThatStopsItselfAndThenRaisesLogsTheError) {
  LogCapture capture;
  RoutineHandle self;
  auto stopsThenRaises = [&](bool atOnce) -> Enumerator {
    if (atOnce) {
      host.StopAllRoutines();  // its handle is not known inside its first step
    } else {
      co_yield nullptr;
      host.StopRoutine(self);
    }
    // Raised after the stop but within the same step. The routine counts as ended by then, and its
    // error must reach the log all the same, once from each branch.
    throw std::runtime_error(atOnce ? "raised in the first step" : "raised in a later step");
  };
  EXPECT_FALSE(host.StartRoutine(stopsThenRaises(true)).running());
  self = host.StartRoutine(stopsThenRaises(false));
  Frames(1);
  EXPECT_FALSE(self.running());
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "std::runtime_error: raised in the first step"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "std::runtime_error: raised in a later step"));
}

TEST_F(RoutineSchedulerTest, StaleHandlesStayEndedWhenSlotsAreReused) {
  Steps steps;
  const RoutineHandle first = host.StartRoutine(EveryFrame(steps));
  host.StopRoutine(first);
  const RoutineHandle second = host.StartRoutine(EveryFrame(steps));
  EXPECT_FALSE(first.running());
  EXPECT_TRUE(second.running());
  // The slot may belong to the second routine by now, so a stop through the old handle has to be
  // without effect.
  host.StopRoutine(first);
  EXPECT_TRUE(second.running());
}

// Logs its name at each step, then waits for the next wait of `waits`, round and round.
Enumerator Named(std::vector<std::string>& log, std::string name,
                 std::function<Yielded()> nextWait) {
  for (;;) {
    log.push_back(name);
    // The function is called anew in each round, so a routine can change what it waits for from
    // one step to the next.
    co_yield nextWait();
  }
}

// An open gate: a custom wait that is over at its first check.
class OpenGate : public CustomWait {
 public:
  bool keepWaiting() override { return false; }
};

TEST_F(RoutineSchedulerTest, FramePassesKeepStartOrderWhateverTheRoutinesWaitFor) {
  std::vector<std::string> log;
  OpenGate gate;
  host.StartRoutine(Named(log, "frame", [] { return Yielded(); }));
  bool toEnd = true;
  host.StartRoutine(Named(log, "leaves", [&toEnd] {
    // Flips on each call: the first yield, inside StartRoutine, waits for the end of the frame,
    // the second for the next frame pass, and so on in turn.
    toEnd = !toEnd;
    return !toEnd ? Yielded(WaitEndOfFrame{}) : Yielded();
  }));
  host.StartRoutine(Named(log, "seconds", [] { return Yielded(WaitSeconds{0.0f}); }));
  host.StartRoutine(Named(log, "custom", [&gate] { return Yielded(gate); }));
  // Drops the entries that the first steps made inside StartRoutine, so that the lists below hold
  // frame steps alone.
  log.clear();

  Frames(1);  // "leaves" steps at the end of frame 1, and is back in the frame pass behind
  EXPECT_EQ(log, (std::vector<std::string>{"frame", "seconds", "custom", "leaves"}));
  log.clear();
  Frames(1);
  // Here "leaves" steps twice in frame 2: last in the frame pass, having come back behind the
  // others, and again at the end of the frame, which is what it asked for in that step.
  EXPECT_EQ(log, (std::vector<std::string>{"frame", "seconds", "custom", "leaves", "leaves"}));

  log.clear();
  world.routines().RunFrame();  // again within the same frame: everyone has had this frame's step
  EXPECT_TRUE(log.empty());
}

TEST_F(RoutineSchedulerTest, ARoutineStoppedInItsOwnStepIsNeverResumedAgain) {
  const std::vector<std::pair<const char*, std::function<Yielded()>>> waits = {
      {"next frame", nullptr},  // the plain `co_yield nullptr`
      {"next frame as a value", [] { return Yielded(); }},
      {"seconds", [] { return Yielded(WaitSeconds{0.0f}); }},
      {"end of frame", [] { return Yielded(WaitEndOfFrame{}); }},
  };
  for (const auto& [name, wait] : waits) {
    SCOPED_TRACE(name);
    RoutineHandle self;
    bool released = false;
    auto stopsItself = [&](std::function<Yielded()> wait) -> Enumerator {
      Released guard{&released};
      co_yield nullptr;
      co_yield nullptr;  // waits in the frame queue by now, not as an arrival
      // The routine goes on to yield after its stop, still within the same step, and that yield
      // must not put it back into a queue.
      host.StopRoutine(self);
      // An empty function stands for the bare co_yield nullptr, tested apart from an empty Yielded
      // because the two are yielded as different types.
      if (wait) {
        co_yield wait();
      } else {
        co_yield nullptr;
      }
      ADD_FAILURE() << "a stopped routine went on";
    };
    self = host.StartRoutine(stopsItself(wait));
    Frames(2);
    EXPECT_TRUE(released);
    Steps successor;  // takes over the stopped routine's record
    const RoutineHandle next = host.StartRoutine(EveryFrame(successor));
    Frames(2);
    // Start plus two frames is 3. A queue entry left behind by the stopped routine would resume
    // the successor in the reused record and raise the count.
    EXPECT_EQ(successor.frames.size(), 3u);
    // The Steps is local to this round of the loop, so a routine left running would go on marking
    // an object that is gone.
    host.StopRoutine(next);
  }
}

TEST_F(RoutineSchedulerTest, ABorrowedSequenceDisposedByItsOwnerEndsThereAndTheRoutineGoesOn) {
  std::vector<std::string> log;
  Enumerator borrowed = Inner(log);
  auto outer = [&borrowed, &log]() -> Enumerator {
    co_yield borrowed;
    log.push_back("outer " + std::to_string(Time::frameCount()));
  };
  const RoutineHandle handle = host.StartRoutine(outer());
  // The routine is in the middle of the borrowed sequence but does not own it. In frame 1 the
  // disposed sequence simply counts as ended, so control returns to the outer one and "inner 1" is
  // never logged.
  borrowed.Dispose();
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"inner 0", "outer 1"}));
  EXPECT_FALSE(handle.running());
}

TEST(RoutineHandle, OutlivesItsScheduler) {
  RoutineHandle handle;
  {
    World world;
    Host& host = SceneObject::Create("host").AddComponent<Host>();
    bool released = false;
    int steps = 0;
    handle = host.StartRoutine(HoldUntilReleased(released, steps));
    EXPECT_TRUE(handle.running());
  }
  // The world and its scheduler are gone here, so the handle has to answer without reaching into
  // them.
  EXPECT_FALSE(handle.running());
}

}  // namespace
}  // namespace engine
