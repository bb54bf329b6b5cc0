#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace util {

// A small unordered set of handles in one reserved buffer: membership by a linear scan,
// removal by moving the last item into the gap. Adding within the reserved size does not
// touch the heap.
template <class T>
class RefSet {
 public:
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  std::size_t capacity() const { return items_.capacity(); }
  const std::vector<T>& items() const { return items_; }

  void Reserve(std::size_t capacity) { items_.reserve(capacity); }
  bool Contains(const T& item) const {
    return std::find(items_.begin(), items_.end(), item) != items_.end();
  }
  void Add(const T& item) {
    if (!Contains(item)) items_.push_back(item);
  }
  void Remove(const T& item) {
    auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end()) return;
    *found = items_.back();
    items_.pop_back();
  }
  void Clear() { items_.clear(); }
  void Swap(RefSet& other) noexcept { items_.swap(other.items_); }

 private:
  std::vector<T> items_;
};

}  // namespace util
