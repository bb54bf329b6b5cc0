/*
 * Takes over the condition and refuses an empty std::function at construction, before anything can
 * call it.
 */
#include "engine/routine/WaitUntil.h"

#include <utility>

#include "engine/core/Errors.h"

namespace engine {

WaitUntil::WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {
  if (!condition_) throw ArgumentError("WaitUntil needs a condition");
}

}  // namespace engine
