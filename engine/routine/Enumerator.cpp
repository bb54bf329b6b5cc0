/*
 * Moves, ends and checks coroutine frames, each owned by one Enumerator.
 */
#include "engine/routine/Enumerator.h"

#include <utility>

namespace engine {

namespace {
const Yielded kNothing;
}

Enumerator& Enumerator::operator=(Enumerator&& other) noexcept {
  if (this != &other) {
    Dispose();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

void Enumerator::Dispose() {
  if (!handle_) return;
  // Cleared first, so a nested or repeated Dispose finds nothing to destroy.
  const Handle frame = std::exchange(handle_, {});
  // Destroyed by hand because the promise's destructor leaves its union member alone.
  frame.promise().state.current.~Yielded();
  frame.destroy();
}

bool Enumerator::Stepped(Handle frame) {
  Yielded& current = frame.promise().state.current;
  // Passes an exception from the coroutine body on to whoever stepped it.
  if (current.IsRaised()) std::rethrow_exception(current.TakeRaised());
  return !current.IsEnded();
}

const Yielded& Enumerator::Nothing() {
  return kNothing;
}

}  // namespace engine
