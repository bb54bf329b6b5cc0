#pragma once

#include <concepts>
#include <cstddef>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/routine/EnumeratorFwd.h"
#include "engine/routine/EnumeratorRef.h"
#include "engine/routine/IEnumerator.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/WaitEndOfFrame.h"
#include "engine/routine/WaitFixedStep.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/routine/Yieldable.h"

namespace engine {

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
  Yielded(RoutineHandle routine) : value_(std::move(routine)) {}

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

}  // namespace engine
