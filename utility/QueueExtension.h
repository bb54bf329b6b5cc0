#pragma once

#include <queue>
#include <utility>
#include <vector>

namespace util {

class QueueExtension {
 public:
  // Removes every element equal to `itemToRemove` (for pointers and handles: the same object),
  // keeping the order of the rest.
  template <class T, class Container>
  static void Remove(std::queue<T, Container>& queue, const T& itemToRemove) {
    std::vector<T> items;
    items.reserve(queue.size());
    while (!queue.empty()) {
      items.push_back(std::move(queue.front()));
      queue.pop();
    }
    for (T& item : items) {
      if (!(item == itemToRemove)) queue.push(std::move(item));
    }
  }
};

}  // namespace util
