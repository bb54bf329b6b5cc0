#pragma once

#include "engine/registry/Mark.h"

namespace eco {

// Content-tool mark on a member that holds a node's icon. No effect at run time.
struct NodeIconAttribute : engine::Mark {};

}  // namespace eco
