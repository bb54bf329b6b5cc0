/*
 * Hands out record slots and recycles them in two stages: End expires the generation at once, and
 * ReleasePending later clears the record and puts it on the free list. Acquire takes freed slots
 * before making new ones.
 */
#include "engine/routine/RoutineRecordPool.h"

#include <algorithm>

namespace engine {

RoutineRecordPool::RoutineRecordPool(std::uint32_t firstGeneration)
    : firstGeneration_(std::clamp<std::uint32_t>(firstGeneration, 1, kRetired - 1)) {}

RoutineRecord& RoutineRecordPool::Acquire() {
  if (!free_.empty()) {
    RoutineRecord* record = free_.back();
    free_.pop_back();
    return *record;
  }
  const std::uint32_t slot = size();
  // With 64 records a chunk, slots 0, 64 and 128 each open a new one.
  if (slot % kChunkSize == 0) AddChunk();
  generations_.push_back(firstGeneration_);
  RoutineRecord& record = At(slot);
  record.slot = slot;
  return record;
}

void RoutineRecordPool::AddChunk() {
  chunks_.push_back(std::make_unique<RoutineRecord[]>(kChunkSize));
  // A record is in at most one of the lists, so they never grow while routines end.
  const std::size_t records = chunks_.size() * kChunkSize;
  generations_.reserve(records);
  free_.reserve(records);
  pending_.reserve(records);
}

void RoutineRecordPool::End(RoutineRecord& record) {
  ++generations_[record.slot];
  pending_.push_back(&record);
}

void RoutineRecordPool::ReleasePending() {
  while (!pending_.empty()) {
    RoutineRecord* record = pending_.back();
    // Popped before Clear, because destructors run there may push more records onto `pending_`.
    pending_.pop_back();
    record->Clear();
    if (generations_[record->slot] != kRetired) free_.push_back(record);
  }
}

}  // namespace engine
