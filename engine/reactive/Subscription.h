#pragma once

#include <cstdint>

namespace engine {

// A handle to one observation. Copies name the same observation; Unsubscribe ends it (safe to
// call from any callback, repeatedly, or after the observation or its World has gone).
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::uint64_t id) : id_(id) {}

  void Unsubscribe() const;
  // True while the observation runs: subscribed, not ended, its owner alive.
  bool active() const;
  std::uint64_t id() const { return id_; }

 private:
  std::uint64_t id_ = 0;
};

}  // namespace engine
