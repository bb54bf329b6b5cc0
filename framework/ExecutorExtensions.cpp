#include "framework/ExecutorExtensions.h"

#include <utility>

#include "engine/routine/FramePoolAllocator.h"

namespace fw {

std::shared_ptr<Routine> ExecutorExtensions::Add(IExecutor& executor, engine::EnumeratorRef block) {
  // Routines are made whenever work is scheduled: they come from the frame pool.
  auto routine =
      std::allocate_shared<Routine>(engine::FramePoolAllocator<Routine>(), std::move(block));
  executor.Add(routine);
  return routine;
}

}  // namespace fw
