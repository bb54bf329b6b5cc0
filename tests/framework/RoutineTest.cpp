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

// A hand-written block that waits `waits` times, logging its disposal.
class CountdownBlock : public engine::IEnumerator {
 public:
  CountdownBlock(int waits, Log& log) : waits_(waits), mark_(log, "countdown") {}
  bool MoveNext() override { return waits_-- > 0; }
  const engine::Yielded& Current() const override { return none_; }

 private:
  int waits_;
  DisposeMark mark_;
  engine::Yielded none_;
};

std::unique_ptr<engine::IEnumerator> Countdown(int waits, Log& log) {
  return std::make_unique<CountdownBlock>(waits, log);
}

Enumerator Waiting(Log& log, std::string name) {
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
      co_yield Waiting(log, "inner");
      co_yield operation;
      log.push_back("after operation");
    };
    Routine routine(block(operation, log));
    routine.Resume(0.1f);

    log.clear();
    routine.Resume(0.1f);
    EXPECT_EQ(operation.target, &routine);
    EXPECT_TRUE(routine.Finished());
    const Log expected =
        dispose ? Log{"inner ends", "~inner"} : Log{"inner ends", "~inner", "after operation"};
    EXPECT_EQ(log, expected);
  }
}

TEST(Routine, AnOwnedOperationIsReleasedOnceExecutedWhileItsBlockGoesOn) {
  // Counts its executions; sets a flag when the last copy goes.
  struct Owned : Routine::IOperation {
    Owned(int& runs, bool& gone) : runs(&runs), gone(&gone) {}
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
  EXPECT_TRUE(gone);
  routine.Resume(0.1f);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(routine.Finished());
}

TEST(Routine, RejectsElementsThatAreNeitherBlocksNorOperations) {
  struct Marker : engine::Yieldable {};
  Marker borrowed;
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
      ADD_FAILURE() << "no error raised";
    } catch (const engine::InvalidOperationError& error) {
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
  EXPECT_EQ(Routine::Delta(), 0.0f);
  EXPECT_FALSE(routine.Finished());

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
  for (const Case& c : {Case{0.5f, 0.2f, 4}, Case{0.5f, 0.25f, 3}, Case{0.0f, 0.2f, 1},
                        Case{-1.0f, 0.2f, 1}, Case{0.1f, 1.0f, 2}}) {
    SCOPED_TRACE(testing::Message() << "Sleep(" << c.remain << ") at " << c.delta);
    Routine routine(Routine::Sleep(c.remain));
    int resumes = 0;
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

TEST(Routine, DeltaIsKeptPerThread) {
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
