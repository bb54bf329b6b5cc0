#pragma once

#include "engine/registry/Mark.h"

namespace engine {
class TypeInfo;
}

namespace fw {

// Marks a reference setting whose object must implement `requiredType`; read by content tools.
class RequireInterfaceAttribute : public engine::Mark {
 public:
  explicit RequireInterfaceAttribute(const engine::TypeInfo* requiredType)
      : requiredType(requiredType) {}

  const engine::TypeInfo* requiredType;
};

}  // namespace fw
