#include "engine/routine/FramePool.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace engine::FramePool {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 256;           // frames up to 4 KiB are pooled
constexpr std::size_t kSlabBytes = 8192;        // frames are carved from slabs of about this size
constexpr std::align_val_t kSlabAlignment{64};  // a 64-byte frame fills one cache line

struct FreeNode {
  FreeNode* next;
};

using Heads = std::array<FreeNode*, kClasses>;

// The free frames of threads that have ended, and every slab, held for the life of the program:
// a frame may outlive the thread that carved it. Never destroyed, so frames may still be
// released during static destruction.
struct Reserve {
  std::mutex mutex;
  Heads heads{};
  std::vector<void*> slabs;
};

Reserve& SharedReserve() {
  static Reserve* const reserve = new Reserve;
  return *reserve;
}

// Per-thread free lists; a frame released on another thread simply joins that thread's list.
// An ending thread hands its free frames to the reserve.
struct FreeLists {
  Heads heads{};
  ~FreeLists() {
    Reserve& reserve = SharedReserve();
    const std::lock_guard lock(reserve.mutex);
    for (std::size_t c = 0; c < kClasses; ++c) {
      FreeNode* head = std::exchange(heads[c], nullptr);
      if (!head) continue;
      FreeNode* tail = head;
      while (tail->next) tail = tail->next;
      tail->next = std::exchange(reserve.heads[c], head);
    }
  }
};

thread_local FreeLists lists;

std::size_t ClassOf(std::size_t size) {
  return (size + kGranule - 1) / kGranule - 1;
}

// Frames of one class for an empty list: those left by ended threads, or a new slab's. Frames
// carved together sit together, so routines started together share cache lines and pages.
FreeNode* Refill(std::size_t c) {
  Reserve& reserve = SharedReserve();
  const std::lock_guard lock(reserve.mutex);
  if (FreeNode* head = std::exchange(reserve.heads[c], nullptr)) return head;
  const std::size_t frameBytes = (c + 1) * kGranule;
  const std::size_t count = std::max<std::size_t>(1, kSlabBytes / frameBytes);
  const std::size_t slabBytes = count * frameBytes;
  auto* slab = static_cast<std::byte*>(::operator new(slabBytes, kSlabAlignment));
  try {
    reserve.slabs.push_back(slab);
  } catch (...) {
    ::operator delete(slab, kSlabAlignment);
    throw;
  }
  FreeNode* head = nullptr;
  for (std::size_t i = count; i-- > 0;) head = new (slab + i * frameBytes) FreeNode{head};
  return head;
}

}  // namespace

void* Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  FreeNode* node = lists.heads[c];
  if (!node) [[unlikely]]
    node = Refill(c);
  lists.heads[c] = node->next;
  return node;
}

void Release(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(frame);
    return;
  }
  auto* node = static_cast<FreeNode*>(frame);
  node->next = lists.heads[c];
  lists.heads[c] = node;
}

}  // namespace engine::FramePool
