/*
 * Nests handle redirections per thread: only the innermost scope is searched, so scopes must end
 * in the reverse order of their creation.
 */
#include "engine/core/RemapScope.h"

namespace engine {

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
  // A reused slot with another generation is not redirected.
  if (it == map_.end() || it->second.generation != original.generation) return original;
  return it->second.copy;
}

}  // namespace engine
