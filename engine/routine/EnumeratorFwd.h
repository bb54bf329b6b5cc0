#pragma once

#include <coroutine>
#include <utility>

#include "engine/routine/IEnumerator.h"

namespace engine {

// The coroutine form of IEnumerator, with its promise only declared: Yielded holds one by value
// and the promise holds a Yielded, so the promise comes in Enumerator.h, after both. Include
// Enumerator.h to write or step coroutines.
//
// Write a function returning Enumerator and use `co_yield nullptr` (wait),
// `co_yield <sequence>` (nest) or `co_yield <object>`. The body starts on the first MoveNext.
// An error raised in a step leaves MoveNext and the sequence counts as ended from then on.
// Frames come from a pool.
class Enumerator final : public IEnumerator {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Enumerator() = default;
  explicit Enumerator(Handle handle) : handle_(handle) {}
  Enumerator(Enumerator&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Enumerator& operator=(Enumerator&& other) noexcept;
  ~Enumerator() override { Dispose(); }

  bool MoveNext() override;
  const Yielded& Current() const override;

  // True once the body has returned or raised (or for an empty enumerator).
  bool Done() const { return !handle_ || handle_.done(); }
  // Destroys the frame now, running the destructors of its locals.
  void Dispose();

  // The frame, for runners that keep it at hand; valid while this enumerator holds it.
  Handle frame() const { return handle_; }
  // MoveNext for a frame suspended at one of its steps (not yet ended).
  static bool Resume(Handle frame);
  // Resume in two halves, for runners that keep the common step apart: StepWaits steps the
  // frame and tells whether it yielded nothing; when not, Stepped passes on the step's error or
  // tells whether the sequence goes on. Unlike Resume, StepWaits leaves the last step's value in
  // the frame until the next one replaces it.
  static bool StepWaits(Handle frame);
  static bool Stepped(Handle frame);

 private:
  static const Yielded& Nothing();

  Handle handle_;
};

}  // namespace engine
