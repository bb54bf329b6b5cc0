/*
 * Copies add a reference to the token, moves hand theirs over, and queries reach the scheduler
 * through it.
 */
#include "engine/routine/RoutineHandle.h"

#include "engine/routine/RoutineScheduler.h"

namespace engine {

RoutineHandle::RoutineHandle(SchedulerToken& token, std::uint32_t slot, std::uint32_t generation)
    : token_(&token), slot_(slot), generation_(generation) {
  token_->AddRef();
}

RoutineHandle::RoutineHandle(const RoutineHandle& other)
    : token_(other.token_), slot_(other.slot_), generation_(other.generation_) {
  if (token_ != nullptr) token_->AddRef();
}

RoutineHandle::RoutineHandle(RoutineHandle&& other) noexcept
    : token_(std::exchange(other.token_, nullptr)),
      slot_(other.slot_),
      generation_(other.generation_) {}

// The by-value parameter brings its own reference; after the swap its destructor releases the old
// token, so self-assignment works too.
RoutineHandle& RoutineHandle::operator=(RoutineHandle other) noexcept {
  std::swap(token_, other.token_);
  slot_ = other.slot_;
  generation_ = other.generation_;
  return *this;
}

bool RoutineHandle::running() const {
  // A null scheduler, as for an empty handle, counts as not running.
  const RoutineScheduler* scheduler = token_ != nullptr ? token_->scheduler() : nullptr;
  return scheduler != nullptr && scheduler->IsRunning(*this);
}

}  // namespace engine
