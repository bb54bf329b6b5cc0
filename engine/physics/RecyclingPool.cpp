#include "engine/physics/RecyclingPool.h"

#include <array>
#include <bit>
#include <limits>
#include <mutex>
#include <new>
#include <stdexcept>

namespace engine::physics::RecyclingPool {

namespace {

// Classes of 16-byte steps up to 256 bytes, then powers of two up to 1 MiB.
constexpr std::size_t kStep = 16;
constexpr std::size_t kStepClasses = 16;
constexpr std::size_t kDoublingClasses = 12;
constexpr std::size_t kClasses = kStepClasses + kDoublingClasses;
constexpr std::size_t kLargest = std::size_t{1} << 20;
// Small blocks are carved from slabs of about this size.
constexpr std::size_t kSlabBytes = 8192;
constexpr std::align_val_t kHeapAlignment{kAlignment};

// Sits right before every block; its size keeps the block aligned.
struct alignas(kAlignment) Header {
  void* origin;  // what the heap returned, for a block outside the classes; else nullptr
  std::size_t sizeClass;
};
static_assert(sizeof(Header) == kAlignment);

struct FreeNode {
  FreeNode* next;
};

struct Pool {
  std::mutex mutex;
  std::array<FreeNode*, kClasses> heads{};
  Counters counters;
};

// Never destroyed: blocks may still come back during static destruction.
Pool& ThePool() {
  static Pool* const pool = new Pool;
  return *pool;
}

std::size_t ClassOf(std::size_t size) {
  if (size <= kStep * kStepClasses) return size == 0 ? 0 : (size - 1) / kStep;
  return kStepClasses + static_cast<std::size_t>(std::bit_width(size - 1)) - 9;
}

std::size_t ClassBytes(std::size_t sizeClass) {
  if (sizeClass < kStepClasses) return (sizeClass + 1) * kStep;
  return std::size_t{1} << (sizeClass - kStepClasses + 9);
}

// An empty list gets a slab's worth of small blocks, or one large block.
void Refill(Pool& pool, std::size_t sizeClass) {
  const std::size_t slot = sizeof(Header) + ClassBytes(sizeClass);
  const std::size_t count = slot * 2 <= kSlabBytes ? kSlabBytes / slot : 1;
  const std::size_t bytes = slot * count;
  auto* slab = static_cast<std::byte*>(::operator new(bytes, kHeapAlignment));
  ++pool.counters.heapAllocations;
  for (std::size_t i = count; i-- > 0;) {
    auto* header = new (slab + i * slot) Header{nullptr, sizeClass};
    pool.heads[sizeClass] = new (header + 1) FreeNode{pool.heads[sizeClass]};
  }
}

void* AllocateOutside(Pool& pool, std::size_t size, std::size_t alignment) {
  const std::size_t align = alignment < kAlignment ? kAlignment : alignment;
  if (size > std::numeric_limits<std::size_t>::max() - sizeof(Header) - align) {
    throw std::bad_alloc();
  }
  const std::size_t bytes = size + sizeof(Header) + align;
  auto* origin = static_cast<std::byte*>(::operator new(bytes, kHeapAlignment));
  const auto start = reinterpret_cast<std::uintptr_t>(origin) + sizeof(Header);
  std::byte* block = origin + (sizeof(Header) + (align - start % align) % align);
  new (block - sizeof(Header)) Header{origin, 0};
  ++pool.counters.heapAllocations;
  ++pool.counters.blocksInUse;
  return block;
}

}  // namespace

void* Allocate(std::size_t size, std::size_t alignment) {
  if (!std::has_single_bit(alignment)) {
    throw std::invalid_argument("RecyclingPool: alignment must be a power of two");
  }
  Pool& pool = ThePool();
  const std::lock_guard lock(pool.mutex);
  if (size > kLargest || alignment > kAlignment) return AllocateOutside(pool, size, alignment);
  const std::size_t sizeClass = ClassOf(size);
  if (pool.heads[sizeClass] == nullptr) Refill(pool, sizeClass);
  FreeNode* node = pool.heads[sizeClass];
  pool.heads[sizeClass] = node->next;
  ++pool.counters.blocksInUse;
  return node;
}

void Release(void* block) noexcept {
  if (block == nullptr) return;
  Pool& pool = ThePool();
  const std::lock_guard lock(pool.mutex);
  const Header& header = *(static_cast<const Header*>(block) - 1);
  --pool.counters.blocksInUse;
  if (header.origin != nullptr) {
    ::operator delete(header.origin, kHeapAlignment);
    return;
  }
  pool.heads[header.sizeClass] = new (block) FreeNode{pool.heads[header.sizeClass]};
}

Counters counters() {
  Pool& pool = ThePool();
  const std::lock_guard lock(pool.mutex);
  return pool.counters;
}

}  // namespace engine::physics::RecyclingPool
