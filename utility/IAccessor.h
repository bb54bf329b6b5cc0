#pragma once

#include "engine/registry/Value.h"

namespace util {

// Reads and writes one field or property of any instance of its declaring type.
class IAccessor {
 public:
  virtual ~IAccessor() = default;
  virtual engine::Value GetValue(const engine::Instance& instance) const = 0;
  virtual void SetValue(const engine::Instance& instance, const engine::Value& value) const = 0;
};

}  // namespace util
