#include <array>
#include <new>
#include <utility>

#include "engine/routine/Enumerator.h"

namespace engine::FramePool {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 256;  // frames up to 4 KiB are pooled

struct FreeNode {
  FreeNode* next;
};

// Per-thread free lists; a frame released on another thread simply joins that thread's list.
struct FreeLists {
  std::array<FreeNode*, kClasses> heads{};
  ~FreeLists() {
    for (FreeNode* head : heads) {
      while (head) ::operator delete(std::exchange(head, head->next));
    }
  }
};

thread_local FreeLists lists;

std::size_t ClassOf(std::size_t size) {
  return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  if (FreeNode* node = lists.heads[c]) {
    lists.heads[c] = node->next;
    return node;
  }
  return ::operator new((c + 1) * kGranule);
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
