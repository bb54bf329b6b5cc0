#pragma once

#include <span>

#include "engine/registry/Value.h"

namespace util {

// Calls one method with an argument array; an empty Value for a method without a result.
class IMethodInvoker {
 public:
  virtual ~IMethodInvoker() = default;
  virtual engine::Value Invoke(const engine::Instance& instance,
                               std::span<const engine::Value> parameters) const = 0;
};

}  // namespace util
