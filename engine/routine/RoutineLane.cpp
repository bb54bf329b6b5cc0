/*
 * Guards a queue against nested passes and records each routine's place in `waiting_`, so Disarm
 * finds an entry without searching.
 */
#include "engine/routine/RoutineLane.h"

#include "engine/core/Errors.h"

namespace engine {

void RoutineLane::Disarm(const RoutineRecord& record, std::uint32_t generation) {
  if (record.waitingAt >= waiting_.size()) return;
  Entry& entry = waiting_[record.waitingAt];
  // `waitingAt` may be out of date, so slot and generation must both match.
  if (entry.slot == record.slot && entry.generation == generation) entry.frame = {};
}

void RoutineLane::BeginPass() {
  if (passing_) throw InvalidOperationError("a routine pass is already running");
  passing_ = true;
}

[[gnu::noinline]] void RoutineLane::Place(const Entry& entry, Entry* first, Entry* at) {
  *at = entry;
  records_.At(entry.slot).waitingAt = static_cast<std::uint32_t>(at - first);
}

}  // namespace engine
