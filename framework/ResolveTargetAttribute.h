#pragma once

#include "engine/registry/Mark.h"
#include "framework/FrameworkInterfaces.h"

namespace fw {

// Marks a registered class (and the classes derived from it) as a resolve target: the application
// controller makes one instance of it at start-up. Lower orders are made first.
class ResolveTargetAttribute : public engine::Mark {
 public:
  explicit ResolveTargetAttribute(int order = 0) : order(order) {}

  // Marking a class records the framework interfaces it derives from, IApplicationLifeCycle
  // among them, without an Implements<> of its own.
  template <class T>
  static void Complete(engine::ClassBuilder<T>& builder) {
    RecordFrameworkInterfaces(builder);
  }

  int order;
};

}  // namespace fw
