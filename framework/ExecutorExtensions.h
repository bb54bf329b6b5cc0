#pragma once

#include <memory>

#include "engine/routine/Enumerator.h"
#include "framework/IExecutor.h"
#include "framework/Routine.h"

namespace fw {

class ExecutorExtensions {
 public:
  ExecutorExtensions() = delete;

  // Wraps `block` in a new routine, adds the routine to `executor` and returns it.
  static std::shared_ptr<Routine> Add(IExecutor& executor, engine::EnumeratorRef block);
};

}  // namespace fw
