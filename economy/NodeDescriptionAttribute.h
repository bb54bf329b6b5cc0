#pragma once

#include "engine/registry/Mark.h"

namespace eco {

// Content-tool mark on a member that holds a node's description. No effect at run time.
struct NodeDescriptionAttribute : engine::Mark {};

}  // namespace eco
