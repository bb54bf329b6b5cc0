#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::physics::RecyclingPool {

// Size-classed free lists kept for the life of the process: a released block goes back to its
// list, never to the heap, so memory freed by one match serves the next. Blocks are aligned to
// kAlignment; a larger alignment or a block beyond the largest class goes to the heap on its
// own. Safe from any thread.
inline constexpr std::size_t kAlignment = 16;

// Raises std::bad_alloc when the heap refuses, std::invalid_argument for an alignment that is
// not a power of two.
void* Allocate(std::size_t size, std::size_t alignment = kAlignment);
// nullptr is ignored.
void Release(void* block) noexcept;

struct Counters {
  std::uint64_t heapAllocations = 0;  // blocks and slabs taken from the heap so far
  std::uint64_t blocksInUse = 0;      // allocated and not yet released
};
Counters counters();

// A standard allocator over the pool, for containers that come and go with the simulation.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T), alignof(T))); }
  void deallocate(T* block, std::size_t) noexcept { Release(block); }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine::physics::RecyclingPool
