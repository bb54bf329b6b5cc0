#pragma once

#include <cstddef>

namespace engine::FramePool {

// Size-classed free lists for coroutine frames; steady-state routines never reach the heap.
void* Allocate(std::size_t size);
void Release(void* frame, std::size_t size) noexcept;

}  // namespace engine::FramePool
