/*
 * Hands out slots whose generation tells a live handle from an old one, and redirects handles
 * while objects are copied. Acquire is Reserve followed at once by Claim. RemapScopes chain
 * through previous_ on each thread, so they must end in the reverse order of their making.
 */
#include "engine/core/Handle.h"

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

void HandleTable::Claim(ObjectHandle handle, Object* object) {
  entries_[handle.slot].object = object;
}

void HandleTable::Release(ObjectHandle handle) noexcept {
  if (handle.slot >= entries_.size()) return;
  Entry& entry = entries_[handle.slot];
  // A second Release of the same handle stops here, so a slot never enters free_ twice.
  if (entry.generation != handle.generation) return;
  entry.object = nullptr;
  ++entry.generation;
  if (entry.generation == 0) entry.generation = 1;  // 0 is the empty Ref's generation
  free_.push_back(handle.slot);
}

RemapScope::RemapScope() : previous_(current_) {
  current_ = this;
}

RemapScope::~RemapScope() {
  current_ = previous_;
}

void RemapScope::Map(ObjectHandle original, ObjectHandle copy) {
  map_[original.slot] = Mapping{original.generation, copy};
}

ObjectHandle RemapScope::Find(ObjectHandle original) const {
  const auto it = map_.find(original.slot);
  // The generation must match too, or an old handle to a reused slot would be redirected.
  if (it == map_.end() || it->second.generation != original.generation) return original;
  return it->second.copy;
}

}  // namespace engine
