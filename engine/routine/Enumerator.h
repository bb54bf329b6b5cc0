#pragma once

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/routine/RoutineHandle.h"

namespace engine {

class Yielded;

// A step sequence: MoveNext advances one step and returns false once it has ended;
// Current is what the last step produced. Both kinds of routine in the game are these.
class IEnumerator {
 public:
  virtual ~IEnumerator() = default;
  virtual bool MoveNext() = 0;
  virtual const Yielded& Current() const = 0;
  // Step sequences cannot be rewound; raises NotSupportedError("not supported").
  virtual void Reset();
};

// Base of every object a step sequence may yield besides "nothing" and a nested sequence
// (waits, operations). Runners inspect it with dynamic_cast.
class Yieldable {
 public:
  virtual ~Yieldable() = default;
};

// A wait object handed over by value: the step's value keeps a shared copy of it.
template <typename T>
concept OwnedYieldable = std::derived_from<T, Yieldable> && !std::is_reference_v<T>;

// Value waits understood by engine routines; they travel inline, without allocation.
struct WaitSeconds {
  float seconds = 0.0f;
  bool realtime = false;
};
struct WaitEndOfFrame {};
struct WaitFixedStep {};

// The coroutine form of IEnumerator. Write a function returning Enumerator and use
// `co_yield nullptr` (wait), `co_yield <sequence>` (nest) or `co_yield <object>`.
// The body starts on the first MoveNext. An error raised in a step leaves MoveNext and the
// sequence counts as ended from then on. Frames come from a pool.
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

// A nested sequence held by a runner: owned (coroutine or heap object) or borrowed.
class EnumeratorRef {
 public:
  EnumeratorRef() = default;
  EnumeratorRef(Enumerator&& owned) : value_(std::move(owned)) {}
  EnumeratorRef(std::unique_ptr<IEnumerator> owned) : value_(std::move(owned)) {}
  EnumeratorRef(IEnumerator& borrowed) : value_(&borrowed) {}

  IEnumerator* get() const;
  IEnumerator* operator->() const { return get(); }
  // The owned coroutine, or nullptr: runners step it without a virtual call.
  Enumerator* coroutine() { return std::get_if<Enumerator>(&value_); }
  explicit operator bool() const { return get() != nullptr; }
  bool owned() const { return !std::holds_alternative<IEnumerator*>(value_); }
  void reset() { value_ = std::monostate{}; }

 private:
  std::variant<std::monostate, Enumerator, std::unique_ptr<IEnumerator>, IEnumerator*> value_;
};

// What one step produced.
class Yielded {
 public:
  Yielded() = default;
  Yielded(Yielded&&) noexcept = default;
  Yielded& operator=(Yielded&&) noexcept = default;
  ~Yielded();
  Yielded(std::nullptr_t) {}
  Yielded(Enumerator&& nested) : value_(std::in_place_type<Enumerator>, std::move(nested)) {}
  Yielded(std::unique_ptr<IEnumerator> nested)
      : value_(std::in_place_type<std::unique_ptr<IEnumerator>>, std::move(nested)) {}
  Yielded(IEnumerator& nested) : value_(std::in_place_type<IEnumerator*>, &nested) {}
  Yielded(Yieldable& borrowed) : value_(std::in_place_type<Yieldable*>, &borrowed) {}
  template <std::derived_from<Yieldable> T>
  Yielded(std::shared_ptr<T> owned) : value_(std::shared_ptr<Yieldable>(std::move(owned))) {}
  template <OwnedYieldable T>
  Yielded(T&& owned)
      : value_(
            std::shared_ptr<Yieldable>(std::make_shared<std::remove_cv_t<T>>(std::move(owned)))) {}
  Yielded(WaitSeconds wait) : value_(wait) {}
  Yielded(WaitEndOfFrame wait) : value_(wait) {}
  Yielded(WaitFixedStep wait) : value_(wait) {}
  Yielded(RoutineHandle routine) : value_(routine) {}

  bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }

  // The nested sequence, or nullptr.
  IEnumerator* Nested() const;
  // Whether this value owns its nested sequence (false when borrowed or none).
  bool OwnsNested() const;
  // Moves the nested sequence out, leaving nothing behind.
  EnumeratorRef TakeNested();

  // The yielded object, or nullptr.
  Yieldable* Object() const;
  template <typename T>
  T* As() const {
    return dynamic_cast<T*>(Object());
  }

  // The inline waits (WaitSeconds, WaitEndOfFrame, WaitFixedStep, RoutineHandle), or nullptr.
  template <typename T>
  const T* Get() const {
    return std::get_if<T>(&value_);
  }

 private:
  friend class Enumerator;
  friend struct Enumerator::promise_type;

  // What a coroutine's last step left besides a value: an error held until MoveNext passes it
  // on, or its end. Either way a runner's one check for "nothing" sends it off the common path.
  struct Raised {
    std::exception_ptr error;
  };
  struct Ended {};
  bool IsRaised() const { return std::holds_alternative<Raised>(value_); }
  bool IsEnded() const { return std::holds_alternative<Ended>(value_); }
  // Out of line, so coroutine bodies carry no code for them.
  void Clear() noexcept;
  void SetRaised() noexcept;
  void SetEnded() noexcept;
  std::exception_ptr TakeRaised();

  // Flat, and the coroutine's own states share its storage: the value sits in every frame. Its
  // tail padding is left to what follows a Yielded (the promise's flag).
  [[no_unique_address]] std::variant<std::monostate, Enumerator, std::unique_ptr<IEnumerator>,
                                     IEnumerator*, Yieldable*, std::shared_ptr<Yieldable>,
                                     WaitSeconds, WaitEndOfFrame, WaitFixedStep, RoutineHandle,
                                     Raised, Ended>
      value_;
};

namespace FramePool {
// Size-classed free lists for coroutine frames; steady-state routines never reach the heap.
void* Allocate(std::size_t size);
void Release(void* frame, std::size_t size) noexcept;
}  // namespace FramePool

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
