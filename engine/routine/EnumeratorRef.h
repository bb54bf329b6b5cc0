#pragma once

#include <memory>
#include <variant>

#include "engine/routine/EnumeratorFwd.h"
#include "engine/routine/IEnumerator.h"

namespace engine {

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

}  // namespace engine
