/*
 * Passes work from any thread to the main thread through one static queue: both Enqueue overloads
 * store an action that starts a routine, and OnFrameStep runs these in order.
 */
#include "utility/MainThreadDispatcher.h"

#include <memory>

#include "engine/log/Log.h"

namespace util {

void MainThreadDispatcher::Enqueue(engine::EnumeratorRef routine) {
  // A routine is move-only and the queue holds copyable actions: the action shares it.
  auto shared = std::make_shared<engine::EnumeratorRef>(std::move(routine));
  std::lock_guard lock(queueLock_);
  // Instance() is called when the action runs, not on the queueing thread.
  _executionQueue.push_back([shared] { Instance().StartRoutine(std::move(*shared)); });
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  Enqueue(engine::EnumeratorRef(RunThenWaitAFrame(std::move(action))));
}

engine::Enumerator MainThreadDispatcher::RunThenWaitAFrame(std::function<void()> action) {
  if (action) action();
  co_yield nullptr;
}

void MainThreadDispatcher::OnFrameStep() {
  std::lock_guard lock(queueLock_);
  while (!_executionQueue.empty()) {
    // Taken off before it runs, so an action that throws is logged and not repeated.
    std::function<void()> action = std::move(_executionQueue.front());
    _executionQueue.pop_front();
    try {
      action();
    } catch (const std::exception& error) {
      engine::Log::Exception(error, this);
    }
  }
}

}  // namespace util
