/*
 * Keeps the slots that handles resolve through, reusing the most recently freed slot first. A
 * handle comes from Reserve, gets its object in Claim and ends in Release.
 */
#include "engine/core/HandleTable.h"

#include "engine/core/Object.h"

namespace engine {

ObjectHandle HandleTable::Acquire(Object* object) {
  const ObjectHandle handle = Reserve();
  Claim(handle, object);
  return handle;
}

ObjectHandle HandleTable::Reserve() {
  if (free_.empty()) {
    entries_.emplace_back();
    return {static_cast<std::uint32_t>(entries_.size() - 1), entries_.back().generation};
  }
  const std::uint32_t slot = free_.back();
  free_.pop_back();
  return {slot, entries_[slot].generation};
}

// Does no checking: the handle must come from Reserve and not yet be released.
void HandleTable::Claim(ObjectHandle handle, Object* object) {
  entries_[handle.slot].object = object;
}

void HandleTable::Release(ObjectHandle handle) noexcept {
  if (handle.slot >= entries_.size()) return;
  Entry& entry = entries_[handle.slot];
  if (entry.generation != handle.generation) return;
  entry.object = nullptr;
  // The slot stays out of free_ with a null object, so its old handles find nothing.
  if (entry.generation == kLastGeneration) return;
  ++entry.generation;
  free_.push_back(handle.slot);
}

std::unordered_set<std::int32_t> HandleTable::LiveIds() {
  std::unordered_set<std::int32_t> ids;
  for (const Entry& entry : entries_) {
    if (entry.object != nullptr) ids.insert(entry.object->GetInstanceID());
  }
  return ids;
}

}  // namespace engine
