#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A first-in first-out queue in one ring of slots that it keeps: once it has held n items,
// holding n again allocates nothing. Items must be default-constructible; a slot that an item
// leaves is reset to a default one, so the queue holds on to nothing it no longer lists.
template <class T>
class RingQueue {
 public:
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }

  // The oldest item; the queue must not be empty.
  T& front() { return slots_[head_]; }
  const T& front() const { return slots_[head_]; }

  void push_back(T item) {
    if (count_ == slots_.size()) Grow();
    slots_[(head_ + count_) % slots_.size()] = std::move(item);
    ++count_;
  }
  // Drops the oldest item; the queue must not be empty.
  void pop_front() {
    // Let go of once the queue is consistent again: its destructor may use the queue.
    [[maybe_unused]] const T left = std::exchange(slots_[head_], T());
    head_ = (head_ + 1) % slots_.size();
    --count_;
  }
  void clear() {
    while (!empty()) pop_front();
    head_ = 0;
  }

  bool contains(const T& item) const {
    for (std::size_t i = 0; i < count_; ++i) {
      if (slots_[(head_ + i) % slots_.size()] == item) return true;
    }
    return false;
  }

 private:
  void Grow() {
    std::vector<T> grown(std::max<std::size_t>(4, slots_.size() * 2));
    for (std::size_t i = 0; i < count_; ++i) {
      grown[i] = std::move(slots_[(head_ + i) % slots_.size()]);
    }
    slots_.swap(grown);
    head_ = 0;
  }

  std::vector<T> slots_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace engine
