#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace util {

// A first-in first-out queue on one growing buffer: once it has held its most items, pushing
// and popping allocate nothing.
template <class T>
class RingQueue {
 public:
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }

  void Push(T item) {
    if (count_ == items_.size()) Grow();
    items_[(head_ + count_) % items_.size()] = std::move(item);
    ++count_;
  }

  // The oldest item, or nothing when empty.
  std::optional<T> Pop() {
    if (count_ == 0) return std::nullopt;
    T item = std::move(items_[head_]);
    head_ = (head_ + 1) % items_.size();
    --count_;
    return item;
  }

 private:
  void Grow() {
    std::vector<T> grown(items_.empty() ? 4 : items_.size() * 2);
    for (std::size_t i = 0; i < count_; ++i) {
      grown[i] = std::move(items_[(head_ + i) % items_.size()]);
    }
    items_ = std::move(grown);
    head_ = 0;
  }

  std::vector<T> items_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace util
