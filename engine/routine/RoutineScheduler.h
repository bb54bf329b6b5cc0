#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "engine/routine/Enumerator.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class Component;
class CustomWait;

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
// Yielding any other object is an error that stops the routine. Errors raised by a routine are
// logged and end it. Waits hold no per-routine state; the scheduler keeps it in the routine's
// record, so one wait object may serve many routines at once.
// Stopping and starting routines from inside a pass is safe: stopped routines are released
// after the pass, routines that start during a pass wait for the next one. Main thread only.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the first step at once. Refuses (warning, empty handle) a host that is not active
  // and enabled; an empty routine gives an empty handle.
  RoutineHandle Start(Component& host, EnumeratorRef routine);
  void Stop(RoutineHandle routine);
  void StopAll(const Component& host);

  // The passes; a pass cannot run inside itself (InvalidOperationError).
  void RunFixedStep();   // routines waiting for the next fixed step
  void RunFrame();       // routines waiting for a frame, seconds, a routine or a custom wait
  void RunEndOfFrame();  // routines waiting for the end of the frame

  bool IsRunning(RoutineHandle routine) const;

 private:
  friend class RoutineHandle;

  enum Queue : std::uint8_t { kFixedStepQueue, kFrameQueue, kEndOfFrameQueue, kQueueCount };
  enum class Wait : std::uint8_t { kNextFrame, kSeconds, kRealSeconds, kRoutine, kCustom, kQueue };

  struct Nested {
    IEnumerator* sequence;
    bool owned;  // held by the value that yielded it, and so on up to an owned root
  };

  // One routine. A pass reads it only for waits other than the next frame, and on nesting.
  struct Record {
    Queue queue = kQueueCount;  // the queue its entry is in; kQueueCount before its first wait
    Wait wait = Wait::kNextFrame;
    std::uint32_t slot = 0;
    Enumerator* coroutine = nullptr;  // the innermost sequence when it is a coroutine
    Enumerator::Handle frame;         // its frame, when the routine owns that coroutine
    IEnumerator* top = nullptr;       // the innermost sequence
    EnumeratorRef root;
    double resumeAt = 0.0;
    CustomWait* custom = nullptr;  // owned by the value of the step that yielded it
    RoutineHandle awaited;
    const Component* host = nullptr;
    std::uint32_t waitingAt = 0;  // where its frame-queue entry was last placed in `waiting`
    std::vector<Nested> nested;   // sequences yielded from below root, innermost last
  };

  // A routine waiting in a queue. For an owned coroutine waiting for the next frame the entry
  // holds all a pass needs, so the common step reads neither the record nor the enumerator.
  struct Entry {
    // Set only for an owned coroutine waiting for the next frame; taken out when it ends.
    Enumerator::Handle frame;
    std::uint32_t slot;
    std::uint32_t generation;  // stale once the routine ended
  };
  // An entry new to its queue. Frame waits are checked from `firstFrame` on; frames only go
  // forward, so arrivals are due in the order they came.
  struct Arrival {
    Entry entry;
    std::int64_t firstFrame;
  };

  // The entries of one queue. A pass walks `waiting` and writes the routines that wait in this
  // queue again back in place, in the same order: each entry read gives at most one, so the
  // writes never overtake the walk. Routines new to the queue join `arriving` and line up behind;
  // the frame pass takes them over into `incoming` and steps those that are due.
  struct Lane {
    std::vector<Entry> waiting;  // in the frame queue: due at every pass of a later frame
    std::vector<Arrival> arriving;
    std::vector<Arrival> incoming;
    std::optional<Entry> staying;  // set by a routine that waits here again after a full step
    std::int64_t lastFrame = -1;   // the frame of the last pass
    bool passing = false;
  };

  // Holds releases back while steps, passes or stops are under way.
  class BusyScope {
   public:
    explicit BusyScope(RoutineScheduler& scheduler);
    ~BusyScope();

   private:
    RoutineScheduler& scheduler_;
  };

  static const RoutineScheduler* Find(std::uint32_t serial);
  static void SetTop(Record& record, IEnumerator* top, bool owned);
  static bool TopOwned(const Record& record);

  Record& RecordAt(std::uint32_t slot) const {
    return chunks_[slot / kChunkSize][slot % kChunkSize];
  }
  // False once the routine that had this generation in the slot has ended.
  bool Live(std::uint32_t slot, std::uint32_t generation) const {
    return generations_[slot] == generation;
  }
  Record& Acquire(const Component& host, EnumeratorRef routine);
  void Advance(Record& record);
  bool StepTop(Record& record, std::uint32_t generation, bool& more);
  template <class StepFn>
  bool Step(std::uint32_t slot, std::uint32_t generation, bool& more, StepFn step);
  void Failed(std::uint32_t slot, std::uint32_t generation, const std::exception_ptr& error);
  bool Settle(Record& record, bool more);
  bool Await(Record& record, const Yielded& value);
  bool Ready(Record& record);
  bool ReadyCustom(Record& record);
  void Enqueue(Record& record, Queue queue);
  void RunQueue(Queue queue);
  void RunFrameLane(Lane& lane);
  std::size_t RunFrameEntries(Lane& lane);
  std::optional<Entry> FinishEntry(const Entry& entry, Enumerator::Handle frame);
  void Place(const Entry& entry, Entry* first, Entry* at);
  void RunArrivals(Lane& lane);
  std::size_t RunQueuedEntries(Lane& lane);
  std::optional<Entry> FinishFrameStep(Entry entry);
  std::optional<Entry> ResumeFrameWait(Entry entry);
  static std::optional<Entry> TakeStaying(Lane& lane);
  void ReadClock();
  void Fail(Record& record, const std::exception* error);
  void Finish(Record& record);
  void Disarm(const Record& record);
  void ReleasePending();
  void Release(Record& record);

  std::uint32_t serial_;
  // Records in chunks: their addresses stay put while steps start routines.
  static constexpr std::uint32_t kChunkSize = 64;
  std::vector<std::unique_ptr<Record[]>> chunks_;
  // By slot, beside the records: bumped when the routine ends, so handles and entries expire.
  std::vector<std::uint32_t> generations_;
  std::vector<Record*> free_;
  std::vector<Record*> pending_;  // ended, waiting for release
  std::array<Lane, kQueueCount> lanes_;
  // Time as of the current pass or Start; it does not change within either.
  struct {
    std::int64_t frame = 0;
    double time = 0.0;
    double realtime = 0.0;
  } clock_;
  int busy_ = 0;
  bool closing_ = false;
};

}  // namespace engine
