#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Errors.h"

namespace util {

// A replaceable shared instance that any thread may read or replace. Never empty.
template <class T>
class SharedSlot {
 public:
  SharedSlot(std::string name, std::shared_ptr<T> initial)
      : name_(std::move(name)), value_(std::move(initial)) {}

  std::shared_ptr<T> Load() const { return value_.load(); }
  void Store(std::shared_ptr<T> value) {
    if (value == nullptr) throw engine::ArgumentError(name_ + " cannot be set to null");
    value_.store(std::move(value));
  }

 private:
  std::string name_;
  std::atomic<std::shared_ptr<T>> value_;
};

}  // namespace util
