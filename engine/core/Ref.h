#pragma once

#include <concepts>
#include <cstddef>
#include <functional>

#include "engine/core/HandleTable.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/RemapScope.h"

namespace engine {

// A generational handle to an object. It resolves to nullptr once the object is gone (at the
// end of the frame of its Destroy, or at once after DestroyNow). Copies made while an
// Instantiate copies a tree are redirected into the copy when they point inside the tree.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object != nullptr) handle_ = static_cast<const Object*>(object)->handle();
  }
  Ref(T& object) : Ref(&object) {}
  Ref(const Ref& other) : handle_(RemapScope::Redirect(other.handle_)) {}
  Ref& operator=(const Ref& other) {
    handle_ = RemapScope::Redirect(other.handle_);
    return *this;
  }
  template <class U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
      : handle_(RemapScope::Redirect(other.handle())) {}

  T* get() const {
    Object* object = HandleTable::Lookup(handle_);
    return object != nullptr ? static_cast<T*>(object) : nullptr;
  }
  explicit operator bool() const { return HandleTable::Lookup(handle_) != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  ObjectHandle handle() const { return handle_; }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return handle_ == other.handle();
  }
  bool operator==(std::nullptr_t) const { return !static_cast<bool>(*this); }

 private:
  ObjectHandle handle_;
};

// The same object seen as U, or an empty Ref when it is not a U (or is gone).
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
  return Ref<U>(dynamic_cast<U*>(ref.get()));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  std::size_t operator()(const engine::Ref<T>& ref) const noexcept {
    const engine::ObjectHandle h = ref.handle();
    return std::hash<unsigned long long>()((static_cast<unsigned long long>(h.slot) << 32) |
                                           h.generation);
  }
};
