/*
 * Pins down how an Executor resumes, changes and releases its members. A pass walks from the
 * newest member to the oldest, then sweeps out the finished ones and keeps the rest in order. Many
 * tests change the executor from inside a member's Resume or destructor, to fix what happens to
 * additions, removals, errors and lifetimes. Probes and Logging routines share one log, so their
 * relative order can be compared directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "framework/Executor.h"
#include "framework/Routine.h"

namespace fw {
namespace {

// A member that logs its name and delta on each resume, then runs an optional action.
class Probe : public IResumable {
 public:
  Probe(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

  bool Finished() const override { return finished; }
  void Resume(float delta) override {
    // std::to_string prints six decimals, so 0.25 becomes 0.250000 and the first four characters
    // give 0.25.
    log_.push_back(name_ + "@" + std::to_string(delta).substr(0, 4));
    // Runs after the log entry, so a probe whose action throws is still recorded.
    if (onResume) onResume();
  }

  bool finished = false;
  std::function<void()> onResume;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

class ExecutorTest : public testing::Test {
 protected:
  // Adds the probe and also returns a share of it, so a test can still use the probe after the
  // executor has dropped it.
  std::shared_ptr<Probe> Member(const std::string& name) {
    auto probe = std::make_shared<Probe>(name, log);
    executor.Add(probe);
    return probe;
  }

  std::vector<std::string> log;
  Executor executor;
};

TEST_F(ExecutorTest, ResumesNewestFirstThenSweepsFinishedMembersKeepingOrder) {
  EXPECT_TRUE(executor.Finished());
  executor.Resume(0.25f);
  EXPECT_TRUE(log.empty());

  auto a = Member("A");
  auto b = Member("B");
  auto c = Member("C");
  auto d = Member("D");
  // A and C are finished before the pass but are still resumed in it. The sweep afterwards removes
  // them, leaving B and D.
  a->finished = true;
  c->finished = true;
  EXPECT_FALSE(executor.Finished());

  executor.Resume(0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"D@0.25", "C@0.25", "B@0.25", "A@0.25"}));
  EXPECT_EQ(std::vector<Executor::Member>(executor.begin(), executor.end()),
            (std::vector<Executor::Member>{b, d}));

  b->finished = d->finished = true;
  executor.Resume(0.5f);
  EXPECT_TRUE(executor.Finished());
}

TEST_F(ExecutorTest, BehavesAsAMutableCollectionOfSharedMembers) {
  auto a = Member("A");
  auto b = Member("B");
  // The same member may be listed more than once, which gives A, B, A.
  executor.Add(a);
  EXPECT_FALSE(executor.IsReadOnly());
  EXPECT_EQ(executor.Count(), 3u);

  // Removes the first match only, so B, A is left.
  EXPECT_TRUE(executor.Remove(a));
  EXPECT_EQ(std::vector<Executor::Member>(executor.begin(), executor.end()),
            (std::vector<Executor::Member>{b, a}));
  // Members are compared by identity: another probe with the same name is not found.
  EXPECT_FALSE(executor.Remove(std::make_shared<Probe>("A", log)));
  EXPECT_TRUE(executor.Contains(a));
  EXPECT_FALSE(executor.Contains(std::make_shared<Probe>("B", log)));

  std::array<Executor::Member, 4> copy;
  executor.CopyTo(copy, 1);
  // Copying starts at index 1 and leaves the slots around the two members untouched.
  EXPECT_EQ(copy, (std::array<Executor::Member, 4>{nullptr, b, a, nullptr}));

  executor.Clear();
  EXPECT_EQ(executor.Count(), 0u);
  EXPECT_FALSE(executor.Contains(a));
  EXPECT_EQ(a.use_count(), 2);  // `a` and `copy` only
}

TEST_F(ExecutorTest, RejectsBadInput) {
  EXPECT_THROW(executor.Add(nullptr), engine::ArgumentError);
  EXPECT_EQ(executor.Count(), 0u);

  Member("A");
  Member("B");
  std::array<Executor::Member, 3> copy;
  // Index 4 lies beyond the array of three. Index 2 is inside it but leaves one slot for two
  // members, which is a different error. Neither call writes anything.
  EXPECT_THROW(executor.CopyTo(copy, 4), engine::ArgumentOutOfRangeError);
  EXPECT_THROW(executor.CopyTo(copy, 2), engine::ArgumentError);
  EXPECT_EQ(copy, (std::array<Executor::Member, 3>{}));
}

TEST_F(ExecutorTest, MembersAddedDuringAPassWaitForTheNextPass) {
  std::shared_ptr<Probe> late;
  auto a = Member("A");
  auto b = Member("B");
  b->onResume = [&] {
    // The check keeps B from adding another probe in the second pass.
    if (!late) late = Member("Late");
  };

  executor.Resume(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"B@0.10", "A@0.10"}));
  EXPECT_TRUE(executor.Contains(late));

  log.clear();
  executor.Resume(0.2f);
  EXPECT_EQ(log, (std::vector<std::string>{"Late@0.20", "B@0.20", "A@0.20"}));
}

TEST_F(ExecutorTest, FinishedMembersAddedDuringAPassAreSweptUnresumed) {
  // A routine without a block is finished from the start. The pass does not resume it, yet the
  // sweep covers members added meanwhile.
  auto idle = std::make_shared<Routine>(engine::EnumeratorRef{});
  auto a = Member("A");
  a->onResume = [&] { executor.Add(idle); };

  executor.Resume(0.1f);
  EXPECT_FALSE(executor.Contains(idle));
  EXPECT_EQ(executor.Count(), 1u);
}

TEST_F(ExecutorTest, ShrinkingDuringAPassFailsOutOfRangeWithoutSweep) {
  auto a = Member("A");
  auto b = Member("B");
  auto c = Member("C");
  c->finished = true;
  c->onResume = [&] {
    executor.Remove(a);
    executor.Remove(b);
  };

  // C runs at index 2, and removing A and B leaves it alone at index 0. The walk then steps to
  // index 1, which no longer exists, and the error skips the sweep, so the finished C stays
  // listed.
  EXPECT_THROW(executor.Resume(0.1f), engine::ArgumentOutOfRangeError);
  EXPECT_EQ(log, (std::vector<std::string>{"C@0.10"}));
  EXPECT_TRUE(executor.Contains(c));
}

TEST_F(ExecutorTest, MemberErrorAbandonsTheRestOfThePass) {
  auto a = Member("A");
  auto b = Member("B");
  auto c = Member("C");
  c->finished = true;
  b->onResume = [] { throw std::runtime_error("member failed"); };

  EXPECT_THROW(executor.Resume(0.1f), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"C@0.10", "B@0.10"}));
  // The error also skips the sweep, so C is still listed although it is finished.
  EXPECT_EQ(executor.Count(), 3u);
}

// Removes itself from its executor while it runs, then reads only its locals.
class SelfRemover : public IResumable {
 public:
  SelfRemover(Executor& executor, bool& destroyed, bool& aliveAfterRemove)
      : executor_(executor), destroyed_(destroyed), aliveAfterRemove_(aliveAfterRemove) {}
  ~SelfRemover() override { destroyed_ = true; }

  bool Finished() const override { return false; }
  void Resume(float) override {
    // Copied to locals first, so that nothing after the removal depends on this object still
    // existing.
    bool& destroyed = destroyed_;
    bool& aliveAfterRemove = aliveAfterRemove_;
    // The temporary share from lock() ends with this statement, so only a share held by the
    // running pass can keep the object alive afterwards.
    executor_.Remove(self.lock());
    aliveAfterRemove = !destroyed;
  }

  // Weak, because a shared pointer to itself would keep the object alive forever.
  std::weak_ptr<SelfRemover> self;

 private:
  Executor& executor_;
  bool& destroyed_;
  bool& aliveAfterRemove_;
};

TEST_F(ExecutorTest, MemberRemovingItselfStaysAliveUntilItsResumeReturns) {
  bool destroyed = false;
  bool aliveAfterRemove = false;
  auto remover = std::make_shared<SelfRemover>(executor, destroyed, aliveAfterRemove);
  remover->self = remover;
  executor.Add(remover);
  // Gives up the test's own share, leaving the executor as sole owner.
  remover.reset();

  executor.Resume(0.1f);
  EXPECT_TRUE(aliveAfterRemove);
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(executor.Finished());
}

// A block that logs its name and delta at each resume, forever.
engine::Enumerator Logging(std::vector<std::string>& log, std::string name) {
  // The name is taken by value and lives in the coroutine frame, while the log is a reference to
  // the caller's vector.
  for (;;) {
    log.push_back(name + "@" + std::to_string(Routine::Delta()).substr(0, 4));
    co_yield nullptr;
  }
}

TEST_F(ExecutorTest, RoutinesAndOtherMembersStayInOrderThroughRemovalsAndDuplicates) {
  auto r1 = std::make_shared<Routine>(Logging(log, "R1"));
  executor.Add(r1);
  auto a = Member("A");
  auto r2 = std::make_shared<Routine>(Logging(log, "R2"));
  executor.Add(r2);
  Member("B");

  executor.Resume(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"B@0.10", "R2@0.10", "A@0.10", "R1@0.10"}));

  log.clear();
  EXPECT_TRUE(executor.Remove(r2));
  EXPECT_TRUE(executor.Remove(a));
  executor.Add(r1);
  executor.Add(a);
  executor.Resume(0.2f);
  // The removals leave R1, B and the additions make it R1, B, R1, A. Walked from the end, R1 is
  // resumed twice in one pass.
  EXPECT_EQ(log, (std::vector<std::string>{"A@0.20", "R1@0.20", "B@0.20", "R1@0.20"}));
}

// Disposes `target` at each resume.
engine::Enumerator Disposing(const std::shared_ptr<Routine>& target) {
  for (;;) {
    // The frame keeps a reference to the caller's shared pointer, so that pointer must outlive the
    // resumes. Disposing the same routine repeatedly has to be harmless.
    target->Dispose();
    co_yield nullptr;
  }
}

TEST_F(ExecutorTest, RoutinesFinishedOutsideTheirOwnResumeAreDroppedByTheNextSweep) {
  auto ended = std::make_shared<Routine>(Logging(log, "ended"));
  executor.Add(ended);
  auto later = std::make_shared<Routine>(Logging(log, "later"));
  executor.Add(later);
  executor.Resume(0.1f);

  ended->Dispose();  // between passes
  executor.Resume(0.1f);
  EXPECT_FALSE(executor.Contains(ended));

  // Resumed after `later` in the same pass, then the pass sweeps it.
  auto disposer = std::make_shared<Routine>(Disposing(later));
  // Moves later behind the disposer in the list, so that it is resumed first and disposed
  // afterwards.
  executor.Remove(later);
  executor.Add(disposer);
  executor.Add(later);
  executor.Resume(0.1f);
  EXPECT_FALSE(executor.Contains(later));

  auto idle = std::make_shared<Routine>(engine::EnumeratorRef{});
  executor.Add(idle);  // already finished, between passes
  executor.Resume(0.1f);
  EXPECT_FALSE(executor.Contains(idle));
  EXPECT_EQ(std::vector<Executor::Member>(executor.begin(), executor.end()),
            (std::vector<Executor::Member>{disposer}));
}

// Clears its executor while it runs, then reads only its locals.
class SelfClearer : public IResumable {
 public:
  SelfClearer(Executor& executor, bool& destroyed, bool& aliveAfterClear)
      : executor_(executor), destroyed_(destroyed), aliveAfterClear_(aliveAfterClear) {}
  ~SelfClearer() override { destroyed_ = true; }

  bool Finished() const override { return false; }
  void Resume(float) override {
    bool& destroyed = destroyed_;
    bool& aliveAfterClear = aliveAfterClear_;
    // Drops the executor's whole list, including its share of the object that is running now.
    executor_.Clear();
    aliveAfterClear = !destroyed;
  }

 private:
  Executor& executor_;
  bool& destroyed_;
  bool& aliveAfterClear_;
};

TEST_F(ExecutorTest, MemberClearingItsExecutorStaysAliveUntilItsResumeReturns) {
  bool destroyed = false;
  bool aliveAfterClear = false;
  // No share is kept here, so the object's lifetime depends on the executor alone.
  executor.Add(std::make_shared<SelfClearer>(executor, destroyed, aliveAfterClear));

  executor.Resume(0.1f);
  EXPECT_TRUE(aliveAfterClear);
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(executor.Finished());
}

// Notes how many members its executor lists when its last share is released.
class ReleaseWatcher : public IResumable {
 public:
  ReleaseWatcher(const Executor& executor, std::vector<std::size_t>& counts)
      : executor_(executor), counts_(counts) {}
  // Reads the executor while it is dropping this member, so the count shows whether the member was
  // still listed.
  ~ReleaseWatcher() override { counts_.push_back(executor_.Count()); }

  bool Finished() const override { return finished; }
  void Resume(float) override {}

  bool finished = false;

 private:
  const Executor& executor_;
  std::vector<std::size_t>& counts_;
};

TEST_F(ExecutorTest, DroppedMembersAreReleasedOnlyOnceTheExecutorNoLongerListsThem) {
  for (const bool clear : {true, false}) {
    SCOPED_TRACE(clear ? "clear" : "sweep");
    std::vector<std::size_t> counts;
    Executor executor;
    auto first = std::make_shared<ReleaseWatcher>(executor, counts);
    executor.Add(first);
    executor.Add(std::make_shared<ReleaseWatcher>(executor, counts));
    const std::weak_ptr<ReleaseWatcher> watch = first;
    // A plain reference allows access without holding a share that would delay the release.
    ReleaseWatcher& dropped = *first;
    first.reset();

    if (clear) {
      executor.Clear();
    } else {
      dropped.finished = true;
      executor.Resume(0.1f);
    }

    EXPECT_TRUE(watch.expired());
    // Clearing releases two watchers that both see 0 members. The sweep releases one, which sees
    // the 1 remaining member.
    EXPECT_EQ(counts, (std::vector<std::size_t>(clear ? 2 : 1, executor.Count())));
    // Releases the remaining watcher while the executor is still intact, since its destructor
    // calls Count().
    executor.Clear();
  }
}

// On its release, schedules more work on its executor: a member and a clear.
class ReleaseRescheduler : public IResumable {
 public:
  ReleaseRescheduler(Executor& executor, Executor::Member next, bool clear)
      : executor_(executor), next_(std::move(next)), clear_(clear) {}
  // Clears before adding, so the new member is not lost to its own clear.
  ~ReleaseRescheduler() override {
    if (clear_) executor_.Clear();
    executor_.Add(next_);
  }

  bool Finished() const override { return false; }
  void Resume(float) override {}

 private:
  Executor& executor_;
  Executor::Member next_;
  bool clear_;
};

TEST_F(ExecutorTest, AMemberReleasedByClearMayClearAndAddToTheSameExecutor) {
  for (const bool clear : {false, true}) {
    SCOPED_TRACE(clear ? "clears, then adds" : "adds");
    Executor executor;
    auto next = std::make_shared<Probe>("next", log);
    executor.Add(std::make_shared<ReleaseRescheduler>(executor, next, clear));
    executor.Add(std::make_shared<Probe>("other", log));
    executor.Clear();
    // Only next may remain: the addition made during the release survives the outer Clear, and
    // other is gone.
    ASSERT_EQ(executor.Count(), 1u);
    EXPECT_TRUE(executor.Contains(next));
    executor.Resume(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"next@0.10"}));
    // The log belongs to the fixture and would otherwise carry over into the second round.
    log.clear();
  }
}

}  // namespace
}  // namespace fw
