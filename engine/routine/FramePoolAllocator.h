#pragma once

#include <cstddef>
#include <vector>

#include "engine/routine/FramePool.h"

namespace engine {

// A standard allocator over the frame pool, for the small objects that scheduled work makes
// again and again (shared routines, executor boxes): after the first of a size they come
// from the pool's free lists, not from the heap. Alignment up to 16 bytes.
template <class T>
class FramePoolAllocator {
 public:
  using value_type = T;

  FramePoolAllocator() = default;
  template <class U>
  FramePoolAllocator(const FramePoolAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    static_assert(alignof(T) <= 16, "the frame pool aligns to 16 bytes");
    return static_cast<T*>(FramePool::Allocate(count * sizeof(T)));
  }
  void deallocate(T* block, std::size_t count) noexcept {
    FramePool::Release(block, count * sizeof(T));
  }

  template <class U>
  bool operator==(const FramePoolAllocator<U>&) const noexcept {
    return true;
  }
};

// A vector whose room comes from the frame pool: one that a routine or a pass makes again each
// time it runs allocates nothing once the pool has blocks of its sizes.
template <class T>
using PooledVector = std::vector<T, FramePoolAllocator<T>>;

}  // namespace engine
