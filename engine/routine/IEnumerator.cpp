/*
 * Gives step sequences a default rewind that raises unless a subclass overrides it.
 */
#include "engine/routine/IEnumerator.h"

#include "engine/core/Errors.h"

namespace engine {

void IEnumerator::Reset() {
  throw NotSupportedError("not supported");
}

}  // namespace engine
