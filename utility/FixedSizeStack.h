#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "engine/core/Errors.h"

namespace util {

// A stack that keeps at most `maxSize` items; pushing onto a full stack drops the bottom item.
// Enumerates from top to bottom.
template <class T>
class FixedSizeStack {
 public:
  using const_iterator = typename std::list<T>::const_iterator;

  explicit FixedSizeStack(int32_t maxSize) : _limit(maxSize) {
    if (maxSize < 1) {
      throw engine::ArgumentOutOfRangeError("maxSize must be at least 1, was " +
                                            std::to_string(maxSize));
    }
  }

  void Push(T value) {
    if (Count() == _limit) _list.pop_back();
    _list.push_front(std::move(value));
  }

  T Pop() {
    ThrowIfEmpty();
    T top = std::move(_list.front());
    _list.pop_front();
    return top;
  }

  const T& Peek() const {
    ThrowIfEmpty();
    return _list.front();
  }

  void Clear() { _list.clear(); }
  int32_t Count() const { return static_cast<int32_t>(_list.size()); }

  bool IsTop(const T& value) const { return !_list.empty() && _list.front() == value; }

  bool Contains(const T& value) const {
    for (const T& item : _list) {
      if (item == value) return true;
    }
    return false;
  }

  const_iterator begin() const { return _list.begin(); }
  const_iterator end() const { return _list.end(); }

 private:
  void ThrowIfEmpty() const {
    if (_list.empty()) throw engine::InvalidOperationError("The Stack is empty");
  }

  int32_t _limit;
  std::list<T> _list;  // front is the top
};

}  // namespace util
