#pragma once

#include <cstddef>

#include "engine/routine/EnumeratorFwd.h"
#include "engine/routine/FramePool.h"
#include "engine/routine/Yielded.h"

namespace engine {

struct Enumerator::promise_type {
  struct State {
    // Tail padding shared with `waiting`, so the common frames fill one cache line.
    [[no_unique_address]] Yielded current;
    // Set by a step that yielded nothing. `current` may then still hold an earlier step's value,
    // let go by the next value, the next MoveNext or the end of the frame; runners that step the
    // frame directly take the values they act on out of it.
    bool waiting = false;
  };
  // Dispose, the only way a frame ends, destroys the state before the frame: the coroutine's
  // own destroy path then has nothing to call, and its common steps save no registers.
  union {
    State state;
  };
  promise_type() : state() {}
  ~promise_type() {}

  static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
  static void operator delete(void* frame, std::size_t size) noexcept {
    FramePool::Release(frame, size);
  }

  Enumerator get_return_object() { return Enumerator(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  std::suspend_always yield_value(Yielded value) {
    state.current = std::move(value);
    state.waiting = false;
    return {};
  }
  // The common "wait" step: one store.
  std::suspend_always yield_value(std::nullptr_t) noexcept {
    state.waiting = true;
    return {};
  }
  void return_void() noexcept {
    state.waiting = false;
    state.current.SetEnded();
  }
  void unhandled_exception() noexcept {
    state.waiting = false;
    state.current.SetRaised();
  }
};

// Inline: runners step coroutines every frame, and a step that waits again costs one check.
inline bool Enumerator::StepWaits(Handle frame) {
  frame.resume();
  return frame.promise().state.waiting;
}

inline bool Enumerator::Resume(Handle frame) {
  Yielded& current = frame.promise().state.current;
  if (!current.IsNone()) current.Clear();
  if (StepWaits(frame)) [[likely]]
    return true;
  return Stepped(frame);
}

inline bool Enumerator::MoveNext() {
  return !Done() && Resume(handle_);
}

inline const Yielded& Enumerator::Current() const {
  return Done() || handle_.promise().state.waiting ? Nothing() : handle_.promise().state.current;
}

}  // namespace engine
