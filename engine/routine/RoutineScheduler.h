#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <optional>

#include "engine/routine/EnumeratorRef.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineLane.h"
#include "engine/routine/RoutineRecordPool.h"
#include "engine/routine/SchedulerToken.h"
#include "engine/routine/Yielded.h"

namespace engine {

class Clock;
class Component;

// Runs the engine routines of one World. A routine runs its first step inside Start, then one
// step each time the wait it yielded is over:
//   co_yield nullptr                 next frame
//   co_yield WaitSeconds{s}          s seconds of scaled time (checked once a frame)
//   co_yield WaitSeconds{s, true}    s seconds of real time, whatever the time scale
//   co_yield WaitEndOfFrame{}        end of this frame
//   co_yield WaitFixedStep{}         next fixed step
//   co_yield handle                  until that routine has ended
//   co_yield customWait              until keepWaiting() is false (conditions, tweens...)
//   co_yield sequence                runs the sequence nested, in the same step
// The frame waits (all but the end of the frame and the fixed step) are checked from the frame
// after the step that yielded them on, so a routine steps at most once per frame there.
//
// A routine lives on its host component's object: it stops when that object is deactivated (no
// longer active in the hierarchy of a loaded scene) or destroyed, when the host component is
// destroyed, or by its handle; it never steps after that. Disabling the host component alone
// stops nothing, and a disabled component of an active object may start routines. Starting on a
// host whose object is inactive or being destroyed is refused with a warning.
//
// Yielding any other object is an error that stops the routine. Errors raised by a routine are
// logged and end it, also when the routine stopped itself in the step that raised. Waits hold
// no per-routine state; the scheduler keeps it in the routine's record, so one wait object may
// serve many routines at once. Stopping and starting routines from inside a pass is safe:
// stopped routines are released after the pass, routines that start during a pass wait for the
// next one. Main thread only.
class RoutineScheduler {
 public:
  // Reads the time of its waits from `clock`, which outlives it.
  explicit RoutineScheduler(const Clock& clock);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the first step at once. Refuses (warning, empty handle) a host whose object is inactive
  // or being destroyed; an empty routine gives an empty handle.
  RoutineHandle Start(Component& host, EnumeratorRef routine);
  void Stop(const RoutineHandle& routine);
  // Stops the host's routines; costs what the host has.
  void StopAll(Component& host);

  // The passes; a pass cannot run inside itself (InvalidOperationError).
  void RunFixedStep();   // routines waiting for the next fixed step
  void RunFrame();       // routines waiting for a frame, seconds, a routine or a custom wait
  void RunEndOfFrame();  // routines waiting for the end of the frame

  bool IsRunning(const RoutineHandle& routine) const;

 private:
  using Entry = RoutineLane::Entry;
  using Queue = RoutineRecord::Queue;
  using Wait = RoutineRecord::Wait;

  // Where a step left its routine: stepping again at once (a nested sequence started or ended),
  // or not, with the entry it keeps in the queue it was resumed from if it waits there again.
  struct Outcome {
    bool again = false;
    std::optional<Entry> staying;
  };

  // Holds releases back while steps, passes or stops are under way.
  class BusyScope {
   public:
    explicit BusyScope(RoutineScheduler& scheduler);
    ~BusyScope();

   private:
    RoutineScheduler& scheduler_;
  };

  RoutineRecord& Acquire(Component& host, EnumeratorRef routine);
  void Link(RoutineRecord& record, Component& host);
  void Unlink(RoutineRecord& record);
  std::optional<Entry> Advance(RoutineRecord& record);
  bool StepTop(RoutineRecord& record, std::uint32_t generation, bool& more);
  template <class StepFn>
  bool Step(std::uint32_t slot, std::uint32_t generation, bool& more, StepFn step);
  void Failed(std::uint32_t slot, std::uint32_t generation, const std::exception_ptr& error);
  Outcome Settle(RoutineRecord& record, bool more);
  std::optional<Queue> Await(RoutineRecord& record, const Yielded& value);
  bool Ready(RoutineRecord& record);
  bool ReadyCustom(RoutineRecord& record);
  std::optional<Entry> Enqueue(RoutineRecord& record, Queue queue);
  void RunQueue(Queue queue);
  std::optional<Entry> FinishEntry(const Entry& entry, Enumerator::Handle frame);
  std::optional<Entry> FinishFrameStep(Entry entry);
  std::optional<Entry> ResumeFrameWait(Entry entry);
  void ReadClock();
  void Finish(RoutineRecord& record);

  const Clock& clock_;
  SchedulerToken* token_;  // shared with the handles given out
  RoutineRecordPool records_;
  std::array<RoutineLane, RoutineRecord::kQueueCount> lanes_;
  // Time as of the current pass or Start; it does not change within either.
  struct {
    std::int64_t frame = 0;
    double time = 0.0;
    double realtime = 0.0;
  } now_;
  int busy_ = 0;
  bool closing_ = false;
};

}  // namespace engine
