/*
 * Keeps a record's cached view of its innermost sequence in step with the sequences it holds.
 */
#include "engine/routine/RoutineRecord.h"

#include <utility>

namespace engine {

void RoutineRecord::SetTop(IEnumerator* sequence, bool owned) {
  top = sequence;
  coroutine = dynamic_cast<Enumerator*>(sequence);
  frame = coroutine != nullptr && owned ? coroutine->frame() : Enumerator::Handle();
}

bool RoutineRecord::TopOwned() const {
  return nested.empty() ? root.owned() : nested.back().owned;
}

void RoutineRecord::Clear() {
  PooledVector<Nested>().swap(nested);
  top = nullptr;
  coroutine = nullptr;
  frame = {};
  // Destroyed on return, after the reset, so destructors of routine locals find the record already
  // emptied.
  EnumeratorRef released = std::move(root);
  root.reset();
}

}  // namespace engine
