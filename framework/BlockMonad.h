#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "engine/routine/Enumerator.h"
#include "framework/IReturn.h"

namespace fw {

// Runs a working block that reports a value: yield Do() from the outer block, and once the
// working block has called Accept and ended, the outer block reads Result in the same resume.
// The monad must outlive the working block, which holds it as its IReturn.
template <typename T>
class BlockMonad final : public IReturn<T> {
 public:
  using DoImpl = std::function<engine::Enumerator(IReturn<T>&)>;

  explicit BlockMonad(DoImpl doImpl) : _doImpl(std::move(doImpl)) {}
  BlockMonad(const BlockMonad&) = delete;
  BlockMonad& operator=(const BlockMonad&) = delete;

  const T& Result() const { return result_; }
  const std::exception_ptr& Error() const { return error_; }

  // The block that computes the result.
  engine::Enumerator Do() { return _doImpl(*this); }

  void Accept(T result) override {
    error_ = nullptr;
    result_ = std::move(result);
  }

 private:
  T result_{};
  std::exception_ptr error_;
  DoImpl _doImpl;
};

}  // namespace fw
