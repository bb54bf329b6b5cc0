#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace util {

// A first-in first-out queue on one buffer that grows only when it is full,
// so a steady cycle of Enqueue and Dequeue never touches the heap.
template <class T>
class RingQueue {
 public:
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::size_t capacity() const { return items_.size(); }

  void Reserve(std::size_t capacity) {
    if (capacity > items_.size()) Regrow(capacity);
  }
  void Enqueue(T item) {
    if (count_ == items_.size()) Regrow(std::max<std::size_t>(4, items_.size() * 2));
    items_[(head_ + count_) % items_.size()] = std::move(item);
    ++count_;
  }
  // The oldest item; the queue must not be empty.
  T Dequeue() {
    T item = std::move(items_[head_]);
    items_[head_] = T();
    head_ = (head_ + 1) % items_.size();
    --count_;
    return item;
  }
  bool Contains(const T& item) const {
    for (std::size_t i = 0; i < count_; ++i) {
      if (items_[(head_ + i) % items_.size()] == item) return true;
    }
    return false;
  }

 private:
  void Regrow(std::size_t capacity) {
    std::vector<T> grown(capacity);
    for (std::size_t i = 0; i < count_; ++i)
      grown[i] = std::move(items_[(head_ + i) % items_.size()]);
    items_ = std::move(grown);
    head_ = 0;
  }

  std::vector<T> items_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace util
