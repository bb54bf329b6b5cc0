/*
 * Turns element reads into errors, as MoveNext never succeeds.
 */
#include "framework/EmptyBlock.h"

#include "engine/core/Errors.h"

namespace fw {

// Throws because there is no Yielded to refer to.
const engine::Yielded& EmptyBlock::Current() const {
  throw engine::InvalidOperationError("an empty block has no element");
}

}  // namespace fw
