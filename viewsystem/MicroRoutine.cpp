/*
 * Steps a list of routines once per pass and gives out handles that can go stale. Each routine
 * lives in a record whose slot number is listed in adding order; slots are reused, and a
 * generation raised on release tells an old handle from the slot's new owner. During a pass the
 * list only grows: ended routines leave kEmptySlot behind and removals wait in a queue, so the
 * indexes of the pass stay valid. The sweep comes before the erase because it makes empty places
 * too.
 */
#include "viewsystem/MicroRoutine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace vs {

namespace {
constexpr std::size_t kInitialCapacity = 64;
}

MicroRoutine::MicroRoutine(ExceptionCallback unhandledExceptionCallback)
    : unhandledExceptionCallback_(std::move(unhandledExceptionCallback)) {
  routines_.reserve(kInitialCapacity);
  removeQueue_.reserve(kInitialCapacity);
  records_.reserve(kInitialCapacity);
  freeRecords_.reserve(kInitialCapacity);
}

MicroRoutine::~MicroRoutine() = default;

void MicroRoutine::SetUnhandledExceptionCallback(ExceptionCallback callback) {
  unhandledExceptionCallback_ = std::move(callback);
}

MicroRoutineEntry MicroRoutine::AddRoutine(engine::Enumerator enumerator) {
  const std::uint32_t slot = Acquire(std::move(enumerator));
  // Records sit behind unique_ptr, so this reference holds even when the first step adds routines
  // and records_ grows.
  Record& record = *records_[slot];
  const MicroRoutineEntry entry(this, slot, record.generation);
  bool goesOn = false;
  try {
    goesOn = record.ie.MoveNext();
  } catch (const std::exception& error) {
    Release(slot);
    Report(error);
    return {};
  } catch (...) {
    Release(slot);
    ReportCurrent();
    return {};
  }
  if (!goesOn) {
    Release(slot);
    return {};
  }
  routines_.push_back(slot);
  return entry;
}

void MicroRoutine::RemoveRoutine(const MicroRoutineEntry& entry) {
  Record* record = Find(entry);
  if (record == nullptr || record->removed) return;
  record->removed = true;
  if (running_) {
    // The routine may be the one running right now, so its release waits for the end of the pass.
    removeQueue_.push_back(entry);
    return;
  }
  const auto listed = std::find(routines_.begin(), routines_.end(), entry.slot_);
  if (listed != routines_.end()) routines_.erase(listed);
  Release(entry.slot_);
}

void MicroRoutine::Update() {
  if (running_) return;
  running_ = true;
  // The size is read anew each time, so routines added during the pass are reached in it.
  for (std::size_t index = 0; index < routines_.size(); ++index) StepAt(index);
  running_ = false;
  SweepRemoved();
  std::erase(routines_, kEmptySlot);
}

void MicroRoutine::StepAt(std::size_t index) {
  const std::uint32_t slot = routines_[index];
  if (slot == kEmptySlot) return;
  Record& record = *records_[slot];
  if (record.removed) return;
  bool goesOn = false;
  try {
    goesOn = record.ie.MoveNext();
  } catch (const std::exception& error) {
    routines_[index] = kEmptySlot;
    // Released before the error is reported, so the callback finds the slot already free.
    Release(slot);
    Report(error);
    return;
  } catch (...) {
    routines_[index] = kEmptySlot;
    Release(slot);
    ReportCurrent();
    return;
  }
  if (goesOn) return;
  routines_[index] = kEmptySlot;
  Release(slot);
}

void MicroRoutine::SweepRemoved() {
  for (const MicroRoutineEntry& entry : removeQueue_) {
    Record* record = Find(entry);
    // A routine that removed itself and then ended in the same step is already released. Its slot
    // may hold a new routine by now, which the older generation keeps from being dropped.
    if (record == nullptr) continue;
    const auto listed = std::find(routines_.begin(), routines_.end(), entry.slot_);
    if (listed != routines_.end()) *listed = kEmptySlot;
    Release(entry.slot_);
  }
  removeQueue_.clear();
}

bool MicroRoutine::IsRunning(const MicroRoutineEntry& entry) const {
  const Record* record = Find(entry);
  return record != nullptr && !record->removed;
}

std::uint32_t MicroRoutine::Acquire(engine::Enumerator&& enumerator) {
  std::uint32_t slot;
  if (freeRecords_.empty()) {
    slot = static_cast<std::uint32_t>(records_.size());
    records_.push_back(std::make_unique<Record>());
  } else {
    slot = freeRecords_.back();
    freeRecords_.pop_back();
  }
  Record& record = *records_[slot];
  record.ie = std::move(enumerator);
  record.live = true;
  record.removed = false;
  return slot;
}

void MicroRoutine::Release(std::uint32_t slot) {
  Record& record = *records_[slot];
  if (!record.live) return;
  record.live = false;
  record.removed = false;
  // Makes the handles given out for this use of the slot stale.
  ++record.generation;
  // A routine that removed itself during its own step gets here only after that step.
  record.ie.Dispose();
  // Listed as free only after Dispose, so a routine added while disposing cannot take this record.
  freeRecords_.push_back(slot);
}

MicroRoutine::Record* MicroRoutine::Find(const MicroRoutineEntry& entry) const {
  if (entry.owner_ != this || entry.slot_ >= records_.size()) return nullptr;
  Record* record = records_[entry.slot_].get();
  if (!record->live || record->generation != entry.generation_) return nullptr;
  return record;
}

void MicroRoutine::Report(const std::exception& error) const {
  if (!unhandledExceptionCallback_) return;
  try {
    unhandledExceptionCallback_(error);
  } catch (...) {
    // An error of the callback itself is dropped: the runner keeps going.
  }
}

void MicroRoutine::ReportCurrent() const {
  Report(std::runtime_error("unknown error in a view routine"));
}

}  // namespace vs
