/*
 * Runs small coroutines on a MicroRoutine and compares the trace they write with the expected
 * order of steps. AddRoutine runs the first step itself, and each Update resumes the remaining
 * routines once, so the number of yields decides in which pass a routine ends. The tests also
 * change the set of routines from inside a pass, use stale entries, and let routines throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "viewsystem/MicroRoutine.h"

namespace vs {
namespace {

// A routine that appends `name` to the trace at each step and ends after `steps` steps.
engine::Enumerator Counting(std::vector<std::string>& trace, std::string name, int steps) {
  for (int step = 1; step <= steps; ++step) {
    trace.push_back(name + std::to_string(step));
    // No yield after the last step, so the routine ends in it: 3 steps take AddRoutine plus two
    // updates.
    if (step < steps) co_yield nullptr;
  }
}

TEST(MicroRoutineTest, RunsTheFirstStepAtOnceAndOneStepPerPass) {
  std::vector<std::string> trace;
  MicroRoutine runner;
  const MicroRoutineEntry entry = runner.AddRoutine(Counting(trace, "a", 3));
  EXPECT_TRUE(entry);
  EXPECT_EQ(trace, (std::vector<std::string>{"a1"}));
  runner.Update();
  EXPECT_EQ(trace, (std::vector<std::string>{"a1", "a2"}));
  EXPECT_TRUE(runner.IsRunning(entry));
  runner.Update();
  EXPECT_FALSE(runner.IsRunning(entry));
  EXPECT_EQ(runner.routineCount(), 0u);
  runner.Update();
  EXPECT_EQ(trace.size(), 3u);
}

TEST(MicroRoutineTest, RoutineThatEndsInItsFirstStepIsNotAdded) {
  std::vector<std::string> trace;
  MicroRoutine runner;
  EXPECT_FALSE(runner.AddRoutine(Counting(trace, "a", 1)));
  EXPECT_EQ(runner.routineCount(), 0u);
  EXPECT_EQ(trace, (std::vector<std::string>{"a1"}));
}

TEST(MicroRoutineTest, RoutineAddedDuringAPassIsSteppedInThatPass) {
  std::vector<std::string> trace;
  MicroRoutine runner;
  // The coroutine reads its captures through the lambda object, so the lambda is a named local
  // that is still there when Update resumes it.
  auto spawner = [&]() -> engine::Enumerator {
    co_yield nullptr;
    runner.AddRoutine(Counting(trace, "child", 3));
    co_yield nullptr;
  };
  runner.AddRoutine(spawner());
  runner.Update();
  // The child's first step runs inside AddRoutine, its second later in the same pass.
  EXPECT_EQ(trace, (std::vector<std::string>{"child1", "child2"}));
}

TEST(MicroRoutineTest, RoutineRemovedDuringAPassIsNotSteppedAgain) {
  std::vector<std::string> trace;
  MicroRoutine runner;
  // Filled in after remover is added; the yield at remover's start keeps it from reading the entry
  // before that.
  MicroRoutineEntry later;
  auto remover = [&]() -> engine::Enumerator {
    co_yield nullptr;
    runner.RemoveRoutine(later);
    trace.push_back("removed");
    co_yield nullptr;
  };
  runner.AddRoutine(remover());
  later = runner.AddRoutine(Counting(trace, "b", 5));
  runner.Update();
  // b2 is absent: remover was added first and took b out before its turn in the pass.
  EXPECT_EQ(trace, (std::vector<std::string>{"b1", "removed"}));
  EXPECT_FALSE(runner.IsRunning(later));
  EXPECT_EQ(runner.routineCount(), 1u);
  runner.Update();
  EXPECT_EQ(trace.size(), 2u);
}

TEST(MicroRoutineTest, RoutineThatRemovesItselfFinishesItsStepAndLeaves) {
  std::vector<std::string> trace;
  MicroRoutine runner;
  MicroRoutineEntry self;
  auto quitter = [&]() -> engine::Enumerator {
    co_yield nullptr;
    // The routine is still executing here, so it runs on to its next yield before it is dropped;
    // the line after that yield is not reached.
    runner.RemoveRoutine(self);
    trace.push_back("after remove");
    co_yield nullptr;
    trace.push_back("never");
  };
  self = runner.AddRoutine(quitter());
  runner.Update();
  runner.Update();
  EXPECT_EQ(trace, (std::vector<std::string>{"after remove"}));
  EXPECT_EQ(runner.routineCount(), 0u);
}

TEST(MicroRoutineTest, RemovingOutsideAPassOrTwiceIsSafe) {
  std::vector<std::string> trace;
  MicroRoutine runner;
  const MicroRoutineEntry a = runner.AddRoutine(Counting(trace, "a", 3));
  const MicroRoutineEntry b = runner.AddRoutine(Counting(trace, "b", 3));
  runner.RemoveRoutine(a);
  runner.RemoveRoutine(a);
  // A default-made entry refers to no routine and is ignored.
  runner.RemoveRoutine(MicroRoutineEntry());
  EXPECT_EQ(runner.routineCount(), 1u);
  // The freed slot is reused: the stale handle must not reach the new routine.
  const MicroRoutineEntry c = runner.AddRoutine(Counting(trace, "c", 3));
  runner.RemoveRoutine(a);
  EXPECT_TRUE(runner.IsRunning(b));
  EXPECT_TRUE(runner.IsRunning(c));
  MicroRoutine other;
  // The entry belongs to runner, so another runner must not act on it.
  other.RemoveRoutine(b);
  EXPECT_TRUE(runner.IsRunning(b));
}

TEST(MicroRoutineTest, FailingRoutineIsDroppedAndReportedWhileOthersGoOn) {
  std::vector<std::string> trace;
  std::vector<std::string> errors;
  MicroRoutine runner([&](const std::exception& error) {
    errors.push_back(error.what());
    // An exception from the callback must not stop the pass either: b still gets its second step.
    throw std::runtime_error("the callback fails too");
  });
  auto failing = []() -> engine::Enumerator {
    co_yield nullptr;
    throw std::runtime_error("boom");
  };
  const MicroRoutineEntry bad = runner.AddRoutine(failing());
  runner.AddRoutine(Counting(trace, "b", 3));
  runner.Update();
  EXPECT_EQ(errors, (std::vector<std::string>{"boom"}));
  EXPECT_FALSE(runner.IsRunning(bad));
  EXPECT_EQ(trace, (std::vector<std::string>{"b1", "b2"}));

  auto failsAtOnce = []() -> engine::Enumerator {
    throw std::logic_error("at once");
    // Not reached, but the co_yield makes the lambda a coroutine, so the exception comes out of
    // its first step inside AddRoutine.
    co_yield nullptr;
  };
  EXPECT_FALSE(runner.AddRoutine(failsAtOnce()));
  EXPECT_EQ(errors.back(), "at once");
}

}  // namespace
}  // namespace vs
