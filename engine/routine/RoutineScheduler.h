#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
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

  // What a pass reads for every routine fits the first cache line.
  struct alignas(64) Record {
    std::uint32_t generation = 1;  // bumped when the routine ends: handles and entries expire
    Queue queue = kQueueCount;
    Wait wait = Wait::kNextFrame;
    std::int64_t firstFrame = 0;      // frame waits are checked from this frame on
    Enumerator* coroutine = nullptr;  // the innermost sequence when it is a coroutine
    IEnumerator* top = nullptr;       // the innermost sequence
    EnumeratorRef root;
    // Read by some waits and on nesting.
    double resumeAt = 0.0;
    CustomWait* custom = nullptr;  // owned by the value of the step that yielded it
    RoutineHandle awaited;
    std::uint32_t slot = 0;
    const Component* host = nullptr;
    std::vector<IEnumerator*> nested;  // sequences yielded from below root, innermost last
  };

  struct Entry {
    Record* record;
    std::uint32_t generation;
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
  static void SetTop(Record& record, IEnumerator* top);

  Record& RecordAt(std::uint32_t slot) const {
    return chunks_[slot / kChunkSize][slot % kChunkSize];
  }
  Record& Acquire(const Component& host, EnumeratorRef routine);
  void Advance(Record& record);
  bool Step(Record& record, std::uint32_t generation, bool& more);
  bool Settle(Record& record, bool more);
  bool SettleOther(Record& record, bool more);
  bool Await(Record& record, const Yielded& value);
  bool Ready(Record& record);
  bool ReadyCustom(Record& record);
  void Enqueue(Record& record, Queue queue);
  void RunQueue(Queue queue);
  void ReadClock();
  void Sweep(Queue queue);
  void Fail(Record& record, const std::exception* error);
  void Finish(Record& record);
  void ReleasePending();
  void Release(Record& record);

  std::uint32_t serial_;
  // Records in chunks: stable addresses (a step may start routines) and a dense pass.
  static constexpr std::uint32_t kChunkSize = 64;
  std::vector<std::unique_ptr<Record[]>> chunks_;
  std::uint32_t recordCount_ = 0;
  std::vector<Record*> free_;
  std::vector<Record*> pending_;  // ended, waiting for release
  std::array<std::vector<Entry>, kQueueCount> queues_;
  std::array<std::uint32_t, kQueueCount> stale_{};  // entries left behind, swept after a pass
  std::array<bool, kQueueCount> passing_{};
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
