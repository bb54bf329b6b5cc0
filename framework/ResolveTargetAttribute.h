#pragma once

#include "engine/registry/Mark.h"

namespace fw {

// Marks a registered class (and the classes derived from it) as a resolve target: the application
// controller makes one instance of it at start-up. Lower orders are made first.
class ResolveTargetAttribute : public engine::Mark {
 public:
  explicit ResolveTargetAttribute(int order = 0) : order(order) {}

  int order;
};

}  // namespace fw
