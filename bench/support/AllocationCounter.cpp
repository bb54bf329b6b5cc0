/*
 * Counts the program's heap allocations by replacing global operator new and delete. The replaced
 * news go through helpers that add one to a shared atomic counter and then take memory from the C
 * allocator, while the deletes free it and leave the counter alone. The counter only grows, so a
 * caller reads it before and after some work and subtracts.
 */
#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

namespace {

std::atomic<std::uint64_t> allocations{0};

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would pass for a failed allocation here, so an empty request
  // asks for one byte.
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto alignment = static_cast<std::size_t>(align);
  // aligned_alloc expects a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 = 128.
  // A size of 0 stays 0, and the next line then asks for one whole alignment.
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  if (void* block = std::aligned_alloc(alignment, rounded ? rounded : alignment)) return block;
  throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

std::uint64_t AllocationCount() {
  return allocations.load(std::memory_order_relaxed);
}

}  // namespace bench

void* operator new(std::size_t size) {
  return bench::Allocate(size);
}
void* operator new[](std::size_t size) {
  return bench::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return bench::AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return bench::AllocateOrNull(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return bench::AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return bench::AllocateAligned(size, align);
}

// free takes blocks from malloc and aligned_alloc alike, so the plain, sized and aligned deletes
// need no bookkeeping.
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}
