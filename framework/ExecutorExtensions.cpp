#include "framework/ExecutorExtensions.h"

#include <utility>

namespace fw {

std::shared_ptr<Routine> ExecutorExtensions::Add(IExecutor& executor, engine::EnumeratorRef block) {
  auto routine = std::make_shared<Routine>(std::move(block));
  executor.Add(routine);
  return routine;
}

}  // namespace fw
