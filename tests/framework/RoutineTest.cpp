/*
 * Pins down how Routine runs a stack of nested blocks: a yielded block starts at once, an ended
 * one is disposed before its outer block goes on in the same resume, and a yielded operation
 * executes on the spot. The tests call Resume by hand and mostly compare a log of strings, where
 * DisposeMark entries show when a block is destroyed. Further tests cover rejected elements,
 * errors, Sleep, and Routine::Delta, which holds a time step only while a routine is being
 * resumed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "framework/Executor.h"
#include "framework/Routine.h"

namespace fw {
namespace {

using engine::Enumerator;
using Log = std::vector<std::string>;

// Logs its name when the block holding it is destroyed.
struct DisposeMark {
  DisposeMark(Log& log, std::string name) : log(log), name(std::move(name)) {}
  ~DisposeMark() { log.push_back("~" + name); }
  Log& log;
  std::string name;
};

// Sets a flag when the block holding it is destroyed.
struct DisposeFlag {
  ~DisposeFlag() { gone = true; }
  bool& gone;
};

// A hand-written block that waits `waits` times, logging its disposal.
class CountdownBlock : public engine::IEnumerator {
 public:
  CountdownBlock(int waits, Log& log) : waits_(waits), mark_(log, "countdown") {}
  // The test happens before the decrement: with waits 1 the first call sees 1 > 0 and waits, the
  // second sees 0 > 0 and ends. With waits 0 the first call already ends the block.
  bool MoveNext() override { return waits_-- > 0; }
  const engine::Yielded& Current() const override { return none_; }

 private:
  int waits_;
  DisposeMark mark_;
  // A default Yielded is a plain wait for the next resume, like co_yield nullptr in the
  // coroutines.
  engine::Yielded none_;
};

std::unique_ptr<engine::IEnumerator> Countdown(int waits, Log& log) {
  return std::make_unique<CountdownBlock>(waits, log);
}

Enumerator Waiting(Log& log, std::string name) {
  // As a local of the coroutine it goes when the body ends or when the suspended block is
  // destroyed, so "~name" is logged in both cases. The name is copied because the last line still
  // needs it.
  DisposeMark mark(log, name);
  log.push_back(name + " starts");
  co_yield nullptr;
  log.push_back(name + " ends");
}

Enumerator Instant(Log& log, std::string name) {
  log.push_back(name);
  co_return;
}

TEST(Routine, NestedBlocksStartAndEndWithinTheSameResume) {
  Log log;
  // The log comes in as a parameter because parameters are kept in the coroutine's frame, while
  // captures stay in the lambda object. A coroutine lambda with captures is valid only as long as
  // that object lives.
  auto outer = [](Log& log) -> Enumerator {
    co_yield Instant(log, "instant");
    co_yield Routine::Empty;
    co_yield Routine::Sleep(0.0f);
    co_yield Countdown(0, log);
    log.push_back("outer after instant ones");
    co_yield Waiting(log, "inner");
    log.push_back("outer after inner");
  };
  Routine routine(outer(log));

  routine.Resume(0.1f);
  // The first four elements need no waiting, so a single resume passes through them all and stops
  // at the first real wait, inside "inner". Only the countdown logs its disposal here, as the
  // other three hold no mark.
  EXPECT_EQ(log, (Log{"instant", "~countdown", "outer after instant ones", "inner starts"}));
  EXPECT_FALSE(routine.Finished());

  log.clear();
  routine.Resume(0.1f);
  EXPECT_EQ(log, (Log{"inner ends", "~inner", "outer after inner"}));
  EXPECT_TRUE(routine.Finished());
}

TEST(Routine, EndedBlocksAreDisposedBeforeTheirOuterBlockContinues) {
  Log log;
  auto outer = [](Log& log) -> Enumerator {
    co_yield Countdown(1, log);
    log.push_back("outer continues");
  };
  Routine routine(outer(log));

  routine.Resume(0.1f);
  EXPECT_TRUE(log.empty());
  routine.Resume(0.1f);
  EXPECT_EQ(log, (Log{"~countdown", "outer continues"}));
}

TEST(Routine, AStackLeftByAGoneRoutineCarriesNothingIntoTheNextOne) {
  Log log;
  auto nesting = [](Log& log, std::string name) -> Enumerator {
    co_yield Waiting(log, name + ".inner");
    log.push_back(name + " continues");
  };
  {
    // This routine is destroyed while its inner block still waits, so the log gets the disposal
    // line but neither "ends" nor "continues".
    Routine gone(nesting(log, "first"));
    gone.Resume(0.1f);
  }
  EXPECT_EQ(log, (Log{"first.inner starts", "~first.inner"}));
  log.clear();
  Routine next(nesting(log, "second"));
  // Any block left over from the first routine would add lines to this log or change how many
  // resumes the second one needs.
  next.Resume(0.1f);
  next.Resume(0.1f);
  EXPECT_EQ(log,
            (Log{"second.inner starts", "second.inner ends", "~second.inner", "second continues"}));
  EXPECT_TRUE(next.Finished());
}

TEST(Routine, DisposeDisposesInnermostFirstAndFinishesTheRoutine) {
  Log log;
  auto outer = [](Log& log) -> Enumerator {
    DisposeMark mark(log, "outer");
    co_yield Waiting(log, "inner");
    log.push_back("outer resumed");
  };
  Routine routine(outer(log));
  routine.Resume(0.1f);

  log.clear();
  routine.Dispose();
  EXPECT_EQ(log, (Log{"~inner", "~outer"}));
  EXPECT_TRUE(routine.Finished());
  // Resuming a finished routine does nothing, so the log keeps its two disposal lines.
  routine.Resume(0.1f);
  EXPECT_EQ(log.size(), 2u);
}

// Records the routine it ran against; optionally disposes it.
class RecordingOperation : public Routine::IOperation {
 public:
  explicit RecordingOperation(bool dispose) : dispose_(dispose) {}
  void Execute(Routine& routine) override {
    target = &routine;
    if (dispose_) routine.Dispose();
  }
  Routine* target = nullptr;

 private:
  bool dispose_;
};

TEST(Routine, OperationsExecuteAtOnceAgainstTheRunningRoutine) {
  for (bool dispose : {false, true}) {
    SCOPED_TRACE(dispose ? "disposing operation" : "plain operation");
    Log log;
    RecordingOperation operation(dispose);
    auto block = [](RecordingOperation& operation, Log& log) -> Enumerator {
      // Waiting on a nested block first makes the operation run in the middle of a resume, just
      // after an ended block was taken off the stack.
      co_yield Waiting(log, "inner");
      co_yield operation;
      log.push_back("after operation");
    };
    Routine routine(block(operation, log));
    routine.Resume(0.1f);

    log.clear();
    routine.Resume(0.1f);
    EXPECT_EQ(operation.target, &routine);
    // Finished in both cases: after a plain operation the block runs to its end in the same
    // resume, while a disposing one ends the block before it can log its last line.
    EXPECT_TRUE(routine.Finished());
    const Log expected =
        dispose ? Log{"inner ends", "~inner"} : Log{"inner ends", "~inner", "after operation"};
    EXPECT_EQ(log, expected);
  }
}

// Disposes (or destroys) its routine, then reads its own state: the block that yielded it, and
// the operation with it, must still be alive until Execute returns.
class SelfEndingOperation : public Routine::IOperation {
 public:
  SelfEndingOperation(bool& blockGone, bool& goneDuringExecute,
                      std::unique_ptr<Routine>* owner = nullptr)
      : blockGone_(&blockGone), goneDuringExecute_(&goneDuringExecute), owner_(owner) {}
  void Execute(Routine& routine) override {
    if (owner_ != nullptr) {
      owner_->reset();
    } else {
      routine.Dispose();
    }
    *goneDuringExecute_ = *blockGone_;
  }

 private:
  // These point at locals of the test that outlive the routine, so every copy of the operation
  // reads and writes the same two flags.
  bool* blockGone_;
  bool* goneDuringExecute_;
  std::unique_ptr<Routine>* owner_;
};

// A hand-written block that yields the operation it holds, then waits forever.
class OperationBlock : public engine::IEnumerator {
 public:
  OperationBlock(SelfEndingOperation operation, bool& gone)
      : operation_(std::move(operation)), gone_(gone) {}
  ~OperationBlock() override { gone_ = true; }
  bool MoveNext() override {
    // Only step 0 yields the operation; later steps yield a plain wait. The member is yielded
    // itself, not a temporary, so the operation lives exactly as long as this block.
    current_ = steps_++ == 0 ? engine::Yielded(operation_) : engine::Yielded();
    return true;
  }
  const engine::Yielded& Current() const override { return current_; }

 private:
  SelfEndingOperation operation_;
  bool& gone_;
  int steps_ = 0;
  engine::Yielded current_;
};

Enumerator YieldingHeldOperation(SelfEndingOperation operation, bool& gone) {
  // Set when the coroutine's frame is destroyed, and that frame also holds the by-value operation
  // that is yielded.
  const DisposeFlag flag{gone};
  co_yield operation;
  for (;;) co_yield nullptr;
}

TEST(Routine, OperationDisposingOrDestroyingItsRoutineOutlivesItsBlockUntilItReturns) {
  for (const bool handWritten : {true, false}) {
    for (const bool destroy : {false, true}) {
      SCOPED_TRACE(std::string(handWritten ? "hand-written" : "coroutine") + " block, " +
                   (destroy ? "destroying" : "disposing"));
      bool blockGone = false;
      bool goneDuringExecute = false;
      // A placeholder without a block: the destroying operation needs the address of this pointer
      // before the routine that will run it can be built. The real routine is then assigned to the
      // same pointer.
      auto routine = std::make_unique<Routine>(engine::EnumeratorRef{});
      SelfEndingOperation operation(blockGone, goneDuringExecute, destroy ? &routine : nullptr);
      routine = handWritten
                    ? std::make_unique<Routine>(std::unique_ptr<engine::IEnumerator>(
                          std::make_unique<OperationBlock>(operation, blockGone)))
                    : std::make_unique<Routine>(YieldingHeldOperation(operation, blockGone));

      // In the destroying cases the Routine is deleted while its own Resume is still on the call
      // stack, so Resume must not touch the routine's members once Execute has returned.
      routine->Resume(0.1f);

      EXPECT_FALSE(goneDuringExecute);
      EXPECT_TRUE(blockGone);
      EXPECT_EQ(routine == nullptr, destroy);
      EXPECT_TRUE(routine == nullptr || routine->Finished());
    }
  }
}

TEST(Routine, AnOwnedOperationIsReleasedOnceExecutedWhileItsBlockGoesOn) {
  // Counts its executions; sets a flag when the last copy goes.
  struct Owned : Routine::IOperation {
    Owned(int& runs, bool& gone) : runs(&runs), gone(&gone) {}
    // Moving takes the flag pointer from the source. The temporary of the co_yield expression
    // stays in the suspended block after the move, but with a null pointer its destruction no
    // longer sets the flag.
    Owned(Owned&& other) noexcept : runs(other.runs), gone(std::exchange(other.gone, nullptr)) {}
    ~Owned() override {
      if (gone) *gone = true;
    }
    void Execute(Routine&) override { ++*runs; }
    int* runs;
    bool* gone;
  };
  int runs = 0;
  bool gone = false;
  auto block = [](int& runs, bool& gone) -> Enumerator {
    co_yield Owned(runs, gone);
    for (;;) co_yield nullptr;
  };
  Routine routine(block(runs, gone));
  routine.Resume(0.1f);
  EXPECT_EQ(runs, 1);
  // The block is still suspended here, so the release comes from the routine having finished with
  // the operation, not from the block ending.
  EXPECT_TRUE(gone);
  routine.Resume(0.1f);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(routine.Finished());
}

TEST(Routine, RejectsElementsThatAreNeitherBlocksNorOperations) {
  struct Marker : engine::Yieldable {};
  Marker borrowed;
  // Factories instead of values, so that each Yielded is built inside the block, at the co_yield
  // that hands it to the routine.
  const std::vector<std::pair<const char*, std::function<engine::Yielded()>>> elements = {
      {"owned object", [] { return engine::Yielded(Marker{}); }},
      {"borrowed object", [&] { return engine::Yielded(borrowed); }},
      {"seconds wait", [] { return engine::Yielded(engine::WaitSeconds{1.0f}); }},
      {"end of frame wait", [] { return engine::Yielded(engine::WaitEndOfFrame{}); }},
      {"fixed step wait", [] { return engine::Yielded(engine::WaitFixedStep{}); }},
      {"empty owned block", [] { return engine::Yielded(std::unique_ptr<engine::IEnumerator>()); }},
  };
  for (const auto& [name, make] : elements) {
    SCOPED_TRACE(name);
    auto block = [](const std::function<engine::Yielded()>& make) -> Enumerator {
      co_yield make();
    };
    Routine routine(block(make));
    try {
      routine.Resume(0.1f);
      // Reached only when Resume returns normally; without this line an accepted element would let
      // the test pass. The try block stands in for EXPECT_THROW because the message is checked
      // too.
      ADD_FAILURE() << "no error raised";
    } catch (const engine::InvalidOperationError& error) {
      // The text is compared letter for letter, so it has to change together with the one Routine
      // raises.
      EXPECT_STREQ(error.what(), "Return type is not ether an iterator or an operation");
    }
  }
}

TEST(Routine, ErrorLeavesResumeAndItsBlockCountsAsEnded) {
  Log log;
  auto failing = [](Log& log) -> Enumerator {
    co_yield nullptr;
    log.push_back("failing");
    throw std::runtime_error("step failed");
  };
  auto outer = [&failing](Log& log) -> Enumerator {
    co_yield failing(log);
    log.push_back("outer continues");
  };
  Routine routine(outer(log));
  routine.Resume(0.1f);

  EXPECT_THROW(routine.Resume(0.2f), std::runtime_error);
  // Delta is put back on the way out of an error too; otherwise 0.2 would still be readable
  // outside any resume.
  EXPECT_EQ(Routine::Delta(), 0.0f);
  EXPECT_FALSE(routine.Finished());

  // The failed block is off the stack, so this resume goes on in the outer block behind its
  // co_yield. The error has already left through Resume and is not raised again in the outer
  // block.
  routine.Resume(0.3f);
  EXPECT_EQ(log, (Log{"failing", "outer continues"}));
  EXPECT_TRUE(routine.Finished());
}

TEST(Routine, SleepWaitsForItsTimeInResumeSteps) {
  struct Case {
    float remain;
    float delta;
    int resumes;
  };
  // The first resume only starts the wait, and its time step does not count. Sleep(0.5) at 0.2 has
  // 0.3, 0.1 and -0.1 left after the second, third and fourth resumes, hence 4. At 0.25 the rest
  // reaches exactly 0 on the third, which also ends it. Zero and negative times end within the
  // first resume.
  for (const Case& c : {Case{0.5f, 0.2f, 4}, Case{0.5f, 0.25f, 3}, Case{0.0f, 0.2f, 1},
                        Case{-1.0f, 0.2f, 1}, Case{0.1f, 1.0f, 2}}) {
    SCOPED_TRACE(testing::Message() << "Sleep(" << c.remain << ") at " << c.delta);
    Routine routine(Routine::Sleep(c.remain));
    int resumes = 0;
    // The limit of 100 turns a sleep that does not end into a wrong count instead of a hanging
    // test.
    while (!routine.Finished() && resumes < 100) {
      routine.Resume(c.delta);
      ++resumes;
    }
    EXPECT_EQ(resumes, c.resumes);
  }
}

TEST(Routine, SleepEndingContinuesTheOuterBlockInTheSameResume) {
  Log log;
  auto outer = [](Log& log) -> Enumerator {
    co_yield Routine::Sleep(0.3f);
    log.push_back("awake");
  };
  Routine routine(outer(log));
  // This resume starts the sleep, the next leaves 0.1 of the 0.3, and the third uses that up and
  // runs the outer block on.
  routine.Resume(0.2f);
  routine.Resume(0.2f);
  EXPECT_TRUE(log.empty());
  routine.Resume(0.2f);
  EXPECT_EQ(log, (Log{"awake"}));
  EXPECT_TRUE(routine.Finished());
}

TEST(Routine, DeltaIsTheTimeStepOfTheResumeInProgress) {
  std::vector<float> seen;
  auto inner = [](std::vector<float>& seen) -> Enumerator {
    seen.push_back(Routine::Delta());
    co_return;
  };
  auto outer = [&inner](std::vector<float>& seen) -> Enumerator {
    seen.push_back(Routine::Delta());
    // A routine resumed from within another's block: its Resume sets 0.75 for the inner block and
    // then restores 0.25, so the outer block reads its own step again. After the co_yield the
    // outer block reads 0.5, the step of the second resume.
    Routine nested(inner(seen));
    nested.Resume(0.75f);
    seen.push_back(Routine::Delta());
    co_yield nullptr;
    seen.push_back(Routine::Delta());
  };
  Routine routine(outer(seen));
  routine.Resume(0.25f);
  routine.Resume(0.5f);

  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 0.25f, 0.5f}));
  EXPECT_EQ(Routine::Delta(), 0.0f);
}

// Records the Delta it sees on each resume.
class DeltaProbe : public IResumable {
 public:
  explicit DeltaProbe(std::vector<float>& seen) : seen_(seen) {}
  bool Finished() const override { return false; }
  void Resume(float) override { seen_.push_back(Routine::Delta()); }

 private:
  std::vector<float>& seen_;
};

TEST(Routine, OnlyARoutineResumeSetsDeltaNotTheExecutorAroundIt) {
  std::vector<float> plain;
  std::vector<float> routines;
  auto recording = [](std::vector<float>& seen) -> Enumerator {
    for (;;) {
      seen.push_back(Routine::Delta());
      co_yield nullptr;
    }
  };
  auto outer = [&](std::vector<float>& seen) -> Enumerator {
    Executor nested;
    nested.Add(std::make_shared<DeltaProbe>(plain));
    nested.Add(std::make_shared<Routine>(recording(routines)));
    // The executor passes 0.5 on but does not set Delta itself. The probe therefore still reads
    // 0.25 from the routine around it, while the Routine member sets 0.5 for its own resume and
    // restores 0.25 afterwards.
    nested.Resume(0.5f);
    seen.push_back(Routine::Delta());
    co_return;
  };
  std::vector<float> outerSeen;
  Executor top;
  top.Add(std::make_shared<DeltaProbe>(plain));
  top.Resume(0.75f);
  Routine routine(outer(outerSeen));
  routine.Resume(0.25f);

  // A plain member reads the Delta of the routine resume around it (none at the top).
  EXPECT_EQ(plain, (std::vector<float>{0.0f, 0.25f}));
  EXPECT_EQ(routines, (std::vector<float>{0.5f}));
  EXPECT_EQ(outerSeen, (std::vector<float>{0.25f}));
}

TEST(Routine, DeltaIsKeptPerThread) {
  // Keeps each thread inside its resume until the other has got there too, so both steps are set
  // before either is read. With one Delta shared by the threads, at least one of them would read
  // the wrong value.
  std::latch bothResuming(2);
  auto block = [&bothResuming](float& seen) -> Enumerator {
    bothResuming.arrive_and_wait();
    seen = Routine::Delta();
    co_return;
  };
  float seenA = 0.0f;
  float seenB = 0.0f;
  std::thread a([&] { Routine(block(seenA)).Resume(0.25f); });
  std::thread b([&] { Routine(block(seenB)).Resume(0.5f); });
  a.join();
  b.join();

  EXPECT_EQ(seenA, 0.25f);
  EXPECT_EQ(seenB, 0.5f);
}

}  // namespace
}  // namespace fw
