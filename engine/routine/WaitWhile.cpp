/*
 * Refuses an empty condition at construction, because keepWaiting() calls it unchecked and would
 * throw std::bad_function_call.
 */
#include "engine/routine/WaitWhile.h"

#include <utility>

#include "engine/core/Errors.h"

namespace engine {

WaitWhile::WaitWhile(std::function<bool()> condition) : condition_(std::move(condition)) {
  if (!condition_) throw ArgumentError("WaitWhile needs a condition");
}

}  // namespace engine
