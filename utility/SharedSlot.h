#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/Errors.h"

namespace util {

// A replaceable shared instance that any thread may read or replace. Never empty. A plain
// lock guards the pointer: a reader leaves with its own reference, so a replaced instance
// lives on until its last reader lets go, and it is released outside the lock.
template <class T>
class SharedSlot {
 public:
  SharedSlot(std::string name, std::shared_ptr<T> initial)
      : name_(std::move(name)), value_(std::move(initial)) {}

  std::shared_ptr<T> Load() const {
    std::lock_guard lock(mutex_);
    return value_;
  }

  void Store(std::shared_ptr<T> value) {
    if (value == nullptr) throw engine::ArgumentError(name_ + " cannot be set to null");
    std::lock_guard lock(mutex_);
    value_.swap(value);
  }

 private:
  std::string name_;
  mutable std::mutex mutex_;
  std::shared_ptr<T> value_;
};

}  // namespace util
