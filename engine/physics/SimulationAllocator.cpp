/*
 * Points Bullet's allocation hooks at the RecyclingPool, turning its exceptions into null.
 */
#include "engine/physics/SimulationAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <new>

#include "engine/physics/RecyclingPool.h"

namespace engine::physics {

namespace {

// The library's hooks cannot throw: a refused block is a null one, as from malloc.
void* AllocateAligned(std::size_t size, int alignment) {
  try {
    // A negative alignment would become a huge size_t, so zero and below take the pool's default.
    const auto align =
        alignment > 0 ? static_cast<std::size_t>(alignment) : RecyclingPool::kAlignment;
    return RecyclingPool::Allocate(size, align);
  } catch (...) {
    return nullptr;
  }
}

void* AllocatePlain(std::size_t size) {
  return AllocateAligned(size, static_cast<int>(RecyclingPool::kAlignment));
}

void Release(void* block) {
  RecyclingPool::Release(block);
}

bool Install() {
  btAlignedAllocSetCustomAligned(AllocateAligned, Release);
  btAlignedAllocSetCustom(AllocatePlain, Release);
  return true;
}

}  // namespace

void UseRecyclingPoolForSimulation() {
  // The static runs Install once. It must precede Bullet's first allocation, since the pool's
  // Release reads a header that other allocators' blocks lack.
  static const bool installed = Install();
  (void)installed;
}

}  // namespace engine::physics
