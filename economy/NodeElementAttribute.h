#pragma once

#include "engine/registry/Mark.h"

namespace eco {

// Content-tool mark on the member that lists a node's elements. No effect at run time.
struct NodeElementAttribute : engine::Mark {};

}  // namespace eco
