/*
 * Steps a World one frame at a time and checks the order of its phases, how frame time turns into
 * fixed steps and clock readings, when posted work runs, and what a throwing hook does to the
 * frame. The living World is the current one, which SceneObject::Create and the Time readings rely
 * on, so a test builds it before its objects. Components and a frame system write into one shared
 * list, which makes their relative order visible. HeadlessDriver is checked last, as a way to run
 * many frames of equal length.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

class PhaseRecorder : public Component {
 public:
  explicit PhaseRecorder(Lines* log) : log_(log) {}
  void OnStart() override { log_->push_back("start"); }
  void OnFixedStep() override { log_->push_back("fixed step"); }
  void OnFrameStep() override { log_->push_back("frame step"); }
  void OnLateStep() override { log_->push_back("late step"); }
  void OnGui() override { log_->push_back("gui"); }
  void OnApplicationFocus(bool focused) override {
    log_->push_back(focused ? "focus" : "focus lost");
  }
  void OnDisabled() override { log_->push_back("disabled"); }
  void OnDestroyed() override { log_->push_back("destroyed"); }

 private:
  // Not owned: the test's list must still exist whenever a hook runs.
  Lines* log_;
};

// Writes the name of the work done in a phase rather than of the hook, so its lines stand apart
// from the component's: OnFixedStep() gives "physics" here and "fixed step" there.
class SystemRecorder : public IFrameSystem {
 public:
  explicit SystemRecorder(Lines* log) : log_(log) {}
  void OnInput() override { log_->push_back("input"); }
  void OnFixedStep() override { log_->push_back("physics"); }
  void OnEvents() override { log_->push_back("ui events"); }
  void OnAfterFrameStep() override { log_->push_back("observations"); }
  void OnTweens() override { log_->push_back("tweens"); }
  void OnAfterLateStep() override { log_->push_back("cameras"); }
  void OnLayout() override { log_->push_back("layout"); }
  void OnRender() override { log_->push_back("render"); }

 private:
  Lines* log_;
};

// Takes its arguments by value because the coroutine resumes after the call that made it has
// returned. A reference to the line would point at a dead temporary by then.
Enumerator WaitThenWrite(Yielded wait, Lines* log, std::string line) {
  co_yield std::move(wait);
  log->push_back(std::move(line));
}

TEST(WorldTest, OneFrameRunsItsPhasesInOrder) {
  World world;
  Lines log;
  world.EmplaceSystem<SystemRecorder>(&log);
  SceneObject& object = SceneObject::Create("Recorder");
  auto& recorder = object.AddComponent<PhaseRecorder>(&log);
  // Started outside a frame, so the coming Step() is already its next frame.
  recorder.StartRoutine(WaitThenWrite(nullptr, &log, "routine: next frame"));
  recorder.StartRoutine(WaitThenWrite(WaitEndOfFrame{}, &log, "routine: end of frame"));
  recorder.StartRoutine(WaitThenWrite(WaitFixedStep{}, &log, "routine: fixed step"));
  world.scenes().RegisterSource("Level", [&](Scene&) { log.push_back("scene loading"); });
  world.scenes().LoadSceneAsync("Level");
  world.Post([&] { log.push_back("main-thread queue"); });
  world.SetFocus(false);
  // Asked for before the frame, yet the object still goes through every phase: "disabled" and
  // "destroyed" come last.
  Destroy(object);

  // Exactly one fixed step of 0.02 s, so the fixed phase shows up once in the list.
  world.Step(0.02f);
  EXPECT_EQ(log, (Lines{"input",
                        "focus lost",
                        "start",
                        "fixed step",
                        "physics",
                        "routine: fixed step",
                        "ui events",
                        "main-thread queue",
                        "frame step",
                        "observations",
                        "tweens",
                        "routine: next frame",
                        "late step",
                        "cameras",
                        "scene loading",
                        "layout",
                        "render",
                        "gui",
                        "routine: end of frame",
                        "disabled",
                        "destroyed"}));
}

struct FixedStepCase {
  float timeScale;
  float realDt;
  // Its length also sets how many frames the test runs.
  std::vector<int> stepsPerFrame;
};

class FixedStepTest : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedStepTest, ScaledTimeIsConsumedInSlicesAndTheRemainderCarries) {
  World world;
  int steps = 0;
  struct Counter : Component {
    explicit Counter(int* count) : count_(count) {}
    void OnFixedStep() override {
      ++*count_;
      // Inside a fixed step the delta is the slice length, whatever the frame time or time scale.
      EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    }
    int* count_;
  };
  SceneObject::Create("Counter").AddComponent<Counter>(&steps);
  // Takes no time, so nothing is carried into the counted frames.
  world.Step(0.0f);  // start

  Time::SetTimeScale(GetParam().timeScale);
  std::vector<int> perFrame;
  for (std::size_t i = 0; i < GetParam().stepsPerFrame.size(); ++i) {
    steps = 0;
    world.Step(GetParam().realDt);
    perFrame.push_back(steps);
  }
  EXPECT_EQ(perFrame, GetParam().stepsPerFrame);
}

// At scale 2 and 1/60 s, a frame adds 0.0333 s: one step, 0.0133 carried; then 0.0467 gives two,
// 0.0067 carried; then 0.04 gives two and nothing is left, so the pattern repeats. In the stalled
// case the second frame has 0.3467 s to spend, which is 17 steps. The last scale is close to the
// largest float, where a step count worked out before the cap would not fit in an int.
INSTANTIATE_TEST_SUITE_P(
    TimeScales, FixedStepTest,
    ::testing::Values(
        FixedStepCase{1.0f, 0.02f, {1, 1, 1}},
        FixedStepCase{2.0f, 1.0f / 60.0f, {1, 2, 2, 1, 2, 2}},
        FixedStepCase{0.0f, 1.0f / 60.0f, {0, 0, 0}}, FixedStepCase{1.0f, 0.03f, {1, 2, 1, 2}},
        // A stalled frame counts only 1/3 s: 16 steps, 0.0133 s carried.
        FixedStepCase{1.0f, 2.0f, {16, 17}},
        // 33 s of scaled time a frame: capped, the rest is skipped.
        FixedStepCase{100.0f, 1.0f, {Clock::kMaximumFixedSteps, Clock::kMaximumFixedSteps}},
        FixedStepCase{
            3.4e38f, 1.0f / 60.0f, {Clock::kMaximumFixedSteps, Clock::kMaximumFixedSteps}}));

TEST(WorldTest, ClockClampsScaledTimeAndKeepsRealTime) {
  World world;
  Time::SetTimeScale(0.5f);
  world.Step(1.0f);
  // The one-second frame is cut to 1/3 s before the scale of 0.5 applies, giving about 0.167 s.
  // The unscaled readings keep the full second.
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 3.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
  EXPECT_DOUBLE_EQ(Time::unscaledTime(), 1.0);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 1.0);
  EXPECT_NEAR(Time::time(), 0.5 / 3.0, 1e-6);
  EXPECT_EQ(Time::frameCount(), 1);
}

TEST(WorldTest, TimeScaleRefusesNegativeAndNonFiniteScales) {
  const float refused[] = {-3.0f, -0.0001f, std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
  // No World exists yet, so the scale must be refused for its own sake and not for want of a
  // clock.
  for (float scale : refused) EXPECT_THROW(Time::SetTimeScale(scale), ArgumentError) << scale;
  World world;
  Time::SetTimeScale(0.5f);
  for (float scale : refused) {
    EXPECT_THROW(Time::SetTimeScale(scale), ArgumentError) << scale;
    EXPECT_THROW(world.clock().SetTimeScale(scale), ArgumentError) << scale;
  }
  // A refused scale leaves the earlier one in place.
  EXPECT_EQ(Time::timeScale(), 0.5f);
  // Zero is allowed and stops scaled time.
  Time::SetTimeScale(0.0f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST(WorldTest, NonFiniteFrameTimeCountsAsNoTime) {
  World world;
  int steps = 0;
  struct Counter : Component {
    explicit Counter(int* count) : count_(count) {}
    void OnFixedStep() override { ++*count_; }
    int* count_;
  };
  SceneObject::Create("Counter").AddComponent<Counter>(&steps);
  for (float frame :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), -1.0f}) {
    world.Step(frame);
    EXPECT_EQ(Time::deltaTime(), 0.0f) << frame;
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.0f) << frame;
  }
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(Time::time(), 0.0);
  EXPECT_EQ(Time::realtimeSinceStartup(), 0.0);
  // The frames still count, though none of them moved time on.
  EXPECT_EQ(Time::frameCount(), 4);
}

TEST(WorldTest, WorkPostedFromOtherThreadsRunsOnTheNextFrame) {
  World world;
  int ran = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      // The plain int is enough, because the posted work runs inside Step() on the test's thread
      // and not on the posting threads.
      for (int j = 0; j < 100; ++j) world.Post([&] { ++ran; });
    });
  }
  // All 400 posts are in the queue before the first Step().
  for (auto& thread : threads) thread.join();
  // The first Step() runs the outer function, which only queues the inner one, so the 1000 arrives
  // with the second.
  world.Post([&] { world.Post([&] { ran += 1000; }); });
  world.Step(0.01f);
  EXPECT_EQ(ran, 400);
  world.Step(0.01f);
  EXPECT_EQ(ran, 1400) << "work posted by queued work waits for the next frame";
}

TEST(WorldTest, AHookThatRaisesIsLoggedAndTheFrameGoesOn) {
  World world;
  struct Faulty : Component {
    void OnFrameStep() override { throw ArgumentError("broken"); }
  };
  struct Counter : Component {
    void OnFrameStep() override { ++steps; }
    int steps = 0;
  };
  SceneObject::Create("Faulty").AddComponent<Faulty>();
  auto& counter = SceneObject::Create("Counter").AddComponent<Counter>();
  // Starts after the objects are made, so the single entry comes from the frame itself.
  LogCapture capture;
  world.Step(0.01f);
  EXPECT_EQ(counter.steps, 1);
  const std::vector<LogEntry> entries = capture.Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].level, LogLevel::Error);
  // The text is the exception's type with its namespace, then its message. The context is the name
  // of the object that owns the component.
  EXPECT_EQ(entries[0].message, "engine::ArgumentError: broken");
  EXPECT_EQ(entries[0].context, "Faulty");
}

TEST(WorldTest, HooksOverriddenOutOfReachStillRun) {
  World world;
  class Hidden : public Component {
   public:
    int steps = 0;

   private:
    // Private here, so code that names the override through Hidden would not compile. A call
    // through the Component base still reaches it.
    void OnFrameStep() override { ++steps; }
    void OnLateStep() override { ++steps; }
  };
  auto& hidden = SceneObject::Create("Hidden").AddComponent<Hidden>();
  world.Step(0.01f);
  EXPECT_EQ(hidden.steps, 2);
}

TEST(WorldTest, OnlyOneWorldRunsAtATime) {
  {
    World world;
    EXPECT_EQ(World::Current(), &world);
    // The failed second World must not disturb the first, which stays current until its scope
    // ends.
    EXPECT_THROW(World second, InvalidOperationError);
  }
  EXPECT_EQ(World::Current(), nullptr);
  EXPECT_THROW(World::Get(), InvalidOperationError);
  EXPECT_THROW(SceneObject::Create("Orphan"), InvalidOperationError);
}

TEST(HeadlessDriverTest, RealTimeAdvancesByTheFixedFrameTime) {
  World world;
  HeadlessDriver driver(world, 0.05f);
  driver.Run(3);
  EXPECT_EQ(Time::frameCount(), 3);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.15, 1e-6);
  // The count goes from 3 to 5, so it stops after two of the ten frames allowed.
  EXPECT_TRUE(driver.RunUntil([] { return Time::frameCount() == 5; }, 10));
  // The condition never holds, so both frames are used up, the result is false and the count
  // reaches 7.
  EXPECT_FALSE(driver.RunUntil([] { return false; }, 2));
  EXPECT_EQ(Time::frameCount(), 7);
  // With a frame time of zero, time would never advance.
  EXPECT_THROW(HeadlessDriver(world, 0.0f), ArgumentError);
}

}  // namespace
}  // namespace engine
