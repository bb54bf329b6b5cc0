#pragma once

#include <cstdint>
#include <vector>

#include "engine/routine/Enumerator.h"
#include "engine/routine/EnumeratorRef.h"
#include "engine/routine/FramePoolAllocator.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class Component;
class CustomWait;

// The state of one engine routine, kept by the scheduler so wait objects hold none. A pass
// reads it only for waits other than the next frame, and on nesting.
struct RoutineRecord {
  // The queues that resume routines, in frame order of their passes.
  enum Queue : std::uint8_t { kFixedStepQueue, kFrameQueue, kEndOfFrameQueue, kQueueCount };
  enum class Wait : std::uint8_t { NextFrame, Seconds, RealSeconds, Routine, Custom, Queue };

  struct Nested {
    IEnumerator* sequence;
    bool owned;  // held by the value that yielded it, and so on up to an owned root
  };

  // Makes `top` the innermost sequence. A borrowed sequence may be disposed by its owner at any
  // time, and the sequences it owns with it, so only a coroutine the routine owns all the way
  // down from its root is stepped by its frame.
  void SetTop(IEnumerator* sequence, bool owned);
  // Whether the innermost sequence is owned all the way down from the root.
  bool TopOwned() const;
  // Lets go of every sequence; destructors of routine locals run here.
  void Clear();

  Queue queue = kQueueCount;  // the queue its entry is in; kQueueCount before its first wait
  Wait wait = Wait::NextFrame;
  std::uint32_t slot = 0;
  Enumerator* coroutine = nullptr;  // the innermost sequence when it is a coroutine
  Enumerator::Handle frame;         // its frame, when the routine owns that coroutine
  IEnumerator* top = nullptr;       // the innermost sequence
  EnumeratorRef root;
  double resumeAt = 0.0;
  CustomWait* custom = nullptr;  // owned by the value of the step that yielded it
  RoutineHandle awaited;
  Component* host = nullptr;  // set while the routine runs
  // The host's other routines, by slot: a host's routines stop without a look at anyone else's.
  std::uint32_t hostPrevious = kNoRoutineSlot;
  std::uint32_t hostNext = kNoRoutineSlot;
  std::uint32_t waitingAt = 0;  // where its frame-queue entry was last placed in `waiting`
  // Sequences yielded from below root, innermost last; the room comes from the frame pool and
  // goes back there when the routine ends, so records that nest for the first time reuse it.
  PooledVector<Nested> nested;
};

}  // namespace engine
