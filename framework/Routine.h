#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/routine/Enumerator.h"
#include "framework/EmptyBlock.h"
#include "framework/IResumable.h"

namespace fw {

// The suspended outer blocks of a routine; defined with Routine.
struct RoutineStack;
struct RoutineStackRelease {
  void operator()(RoutineStack* stack) const noexcept;
};

// Runs one block and the blocks it nests, one step at a time. A step may yield nothing (wait
// for the next resume), a nested block (run inside this routine, in the same resume) or an
// IOperation (executed at once against this routine). An error raised by a step leaves Resume.
class Routine final : public IResumable {
 public:
  // An element that acts on the routine running it.
  class IOperation : public engine::Yieldable {
   public:
    virtual void Execute(Routine& routine) = 0;
  };

  // A shared block that ends at its first step.
  static EmptyBlock Empty;

  explicit Routine(engine::EnumeratorRef block);
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() override;

  bool Finished() const override { return current_ == nullptr; }
  // Steps the current block until one waits or the outermost block ends.
  void Resume(float delta) override;
  // Disposes the current block and every suspended outer block; the routine is then finished.
  void Dispose();

  // The time step of the routine resume in progress on this thread; only routine resumes set it.
  static float Delta() { return delta_; }
  // A block that waits for `remain` seconds of resume time.
  static engine::Enumerator Sleep(float remain);

 private:
  // Sets this thread's Delta for one resume and restores the previous one, also when a step
  // raises. An executor keeps one open over routines it resumes back to back, closing it around
  // anything else it runs: every step still reads the Delta of its own routine's resume, and code
  // outside routine resumes the Delta around them.
  class DeltaScope {
   public:
    explicit DeltaScope(float delta) : value_(delta), saved_(std::exchange(delta_, delta)) {}
    DeltaScope(const DeltaScope&) = delete;
    DeltaScope& operator=(const DeltaScope&) = delete;
    ~DeltaScope() { delta_ = saved_; }

    void Close() { delta_ = saved_; }
    void Reopen() { delta_ = value_; }

   private:
    float value_;
    float saved_;
  };

  // What a resume reads first: the frame of the current block while it is a coroutine the
  // routine owns that has not ended, which the common resume steps directly. Heads come from a
  // pool apart from their routines, so a pass walks the heads of its routines densely.
  struct Head {
    engine::Enumerator::Handle frame;
    Routine* routine;
    // The routine's Resume inside a DeltaScope, reached by executors without a virtual call.
    void Advance();
  };
  struct HeadRelease {
    void operator()(Head* head) const noexcept;
  };
  static std::unique_ptr<Head, HeadRelease> NewHead(Routine& routine);

  // An operation under way. Blocks the routine lets go of meanwhile are kept until it returns,
  // since the operation may live in one of them; `destroyed` tells that the routine itself went.
  struct Executing {
    Executing* outer;
    std::vector<engine::EnumeratorRef> released;
    bool destroyed = false;
  };

  void Continue();
  void Step();
  bool StepCurrent();
  bool Stepped();
  bool Settle(bool more);
  bool Execute(IOperation& operation);
  void Release(engine::EnumeratorRef block);
  void Nest(engine::EnumeratorRef inner);
  void Resurface();
  void Point();

  friend class Executor;
  // Counts routines becoming finished, on every thread, so an executor can tell that none of
  // its routines has finished since its last sweep.
  static std::uint64_t Endings() { return endings_.load(std::memory_order_relaxed); }
  static void CountEnding() { endings_.fetch_add(1, std::memory_order_relaxed); }

  static inline thread_local float delta_ = 0.0f;
  static inline std::atomic<std::uint64_t> endings_{0};

  std::unique_ptr<Head, HeadRelease> head_;
  engine::EnumeratorRef _block;
  // What _block refers to, kept at hand for stepping.
  engine::IEnumerator* current_;
  // Suspended outer blocks, innermost last; created on the first nesting. Stacks of routines
  // that have gone are kept with their room for the next routine that nests on the thread.
  std::unique_ptr<RoutineStack, RoutineStackRelease> _stack;
  Executing* executing_ = nullptr;
};

inline void Routine::Resume(float delta) {
  const DeltaScope scope(delta);
  head_->Advance();
}

// Inline, so executors step their routines without calls: the common resume is one step of a
// coroutine block that waits again.
inline void Routine::Head::Advance() {
  if (frame) [[likely]] {
    if (engine::Enumerator::StepWaits(frame)) [[likely]]
      return;
    return routine->Continue();
  }
  if (routine->current_) routine->Step();
}

}  // namespace fw
