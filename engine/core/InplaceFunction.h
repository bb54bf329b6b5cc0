#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/Errors.h"

namespace engine {

template <class Signature, std::size_t Capacity = 64>
class InplaceFunction;

// A copyable callable like std::function that keeps any callable of up to `Capacity` bytes
// (closures capturing Refs included) inside itself, so making and moving one allocates
// nothing; only larger or over-aligned callables go to the heap. An empty std::function or a
// null function pointer makes an empty one; calling an empty one raises
// InvalidOperationError. A moved-from one is empty. Moves of a stored callable may throw only
// if the callable's own copy or move does; the source then stays as it was.
template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
 public:
  InplaceFunction() = default;
  InplaceFunction(std::nullptr_t) {}

  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, InplaceFunction> &&
           std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) InplaceFunction(F&& callable) {
    using Stored = std::decay_t<F>;
    if constexpr (std::is_constructible_v<bool, const Stored&>) {
      if (!static_cast<bool>(callable)) return;
    }
    if constexpr (kFitsInPlace<Stored>) {
      ::new (static_cast<void*>(buffer_)) Stored(std::forward<F>(callable));
    } else {
      ::new (static_cast<void*>(buffer_)) Stored*(new Stored(std::forward<F>(callable)));
    }
    ops_ = &kOps<Stored>;
  }

  InplaceFunction(const InplaceFunction& other) {
    if (other.ops_ == nullptr) return;
    other.ops_->copy(other.buffer_, buffer_);
    ops_ = other.ops_;
  }
  InplaceFunction(InplaceFunction&& other) { TakeFrom(other); }

  InplaceFunction& operator=(const InplaceFunction& other) {
    if (this != &other) {
      InplaceFunction copy(other);
      Reset();
      TakeFrom(copy);
    }
    return *this;
  }
  InplaceFunction& operator=(InplaceFunction&& other) {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  InplaceFunction& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  ~InplaceFunction() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  // True when the callable lives inside this object; false when empty or on the heap.
  bool storedInPlace() const { return ops_ != nullptr && ops_->inPlace; }

  // The stored callable when it is an F, else nullptr.
  template <class F>
  F* target() {
    return ops_ == &kOps<F> ? &Get<F>(buffer_) : nullptr;
  }
  template <class F>
  const F* target() const {
    return ops_ == &kOps<F> ? &Get<F>(buffer_) : nullptr;
  }

  R operator()(Args... args) const {
    if (ops_ == nullptr) throw InvalidOperationError("an empty function was called");
    return ops_->invoke(buffer_, std::forward<Args>(args)...);
  }

 private:
  static constexpr std::size_t kAlignment = alignof(void*);

  template <class F>
  static constexpr bool kFitsInPlace = sizeof(F) <= Capacity && alignof(F) <= kAlignment;

  struct Ops {
    R (*invoke)(void* storage, Args&&... args);
    void (*copy)(const void* from, void* to);
    // Builds the callable in `to` from the one in `from`, then ends the one in `from`.
    void (*move)(void* from, void* to);
    void (*destroy)(void* storage);
    bool inPlace;
  };

  template <class F>
  static F& Get(void* storage) {
    if constexpr (kFitsInPlace<F>) {
      return *std::launder(static_cast<F*>(storage));
    } else {
      return **std::launder(static_cast<F**>(storage));
    }
  }

  template <class F>
  static R Invoke(void* storage, Args&&... args) {
    if constexpr (std::is_void_v<R>) {
      std::invoke(Get<F>(storage), std::forward<Args>(args)...);
    } else {
      return std::invoke(Get<F>(storage), std::forward<Args>(args)...);
    }
  }

  template <class F>
  static void Copy(const void* from, void* to) {
    const F& source = Get<F>(const_cast<void*>(from));
    if constexpr (kFitsInPlace<F>) {
      ::new (to) F(source);
    } else {
      ::new (to) F*(new F(source));
    }
  }

  template <class F>
  static void Move(void* from, void* to) {
    if constexpr (kFitsInPlace<F>) {
      ::new (to) F(std::move(Get<F>(from)));
      Get<F>(from).~F();
    } else {
      ::new (to) F*(*std::launder(static_cast<F**>(from)));
    }
  }

  template <class F>
  static void Destroy(void* storage) {
    if constexpr (kFitsInPlace<F>) {
      Get<F>(storage).~F();
    } else {
      delete &Get<F>(storage);
    }
  }

  template <class F>
  static constexpr Ops kOps{&Invoke<F>, &Copy<F>, &Move<F>, &Destroy<F>, kFitsInPlace<F>};

  void TakeFrom(InplaceFunction& other) {
    if (other.ops_ == nullptr) return;
    other.ops_->move(other.buffer_, buffer_);
    ops_ = std::exchange(other.ops_, nullptr);
  }

  void Reset() {
    if (const Ops* ops = std::exchange(ops_, nullptr)) ops->destroy(buffer_);
  }

  const Ops* ops_ = nullptr;
  alignas(kAlignment) mutable unsigned char buffer_[Capacity];
};

}  // namespace engine
