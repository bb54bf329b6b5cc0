#pragma once

#include <memory>

#include "utility/FieldAccessor.h"
#include "utility/ReflectionCacheTypes.h"

namespace util {

// Makes a new field accessor for each descriptor it is given.
class FieldAccessorFactory : public AccessorFactory {
 public:
  std::shared_ptr<IAccessor> Create(const engine::MemberInfo* const& key) override {
    return std::make_shared<FieldAccessor>(key);
  }
};

}  // namespace util
