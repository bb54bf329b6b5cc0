#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "engine/routine/Enumerator.h"
#include "engine/routine/EnumeratorRef.h"
#include "utility/SceneSingleton.h"

namespace util {

// A queue through which any thread hands work to the main thread. The dispatcher drains it in
// its frame step; reach `Instance()` once on the main thread so there is a dispatcher.
class MainThreadDispatcher : public SceneSingleton<MainThreadDispatcher> {
 public:
  // Any thread: the routine starts on the dispatcher in its next frame step.
  static void Enqueue(engine::EnumeratorRef routine);
  // Any thread: runs `action` in the dispatcher's next frame step, inside a routine that then
  // waits one frame before it ends.
  static void Enqueue(std::function<void()> action);

  // Runs the queued work front to back until the queue is empty, work queued meanwhile by the
  // main thread included; other threads wait at Enqueue until it is done.
  void OnFrameStep() override;

 private:
  static engine::Enumerator RunThenWaitAFrame(std::function<void()> action);

  // The queue is its own lock (recursive, so queued work may queue more).
  static inline std::deque<std::function<void()>> _executionQueue;
  static inline std::recursive_mutex queueLock_;
};

}  // namespace util
