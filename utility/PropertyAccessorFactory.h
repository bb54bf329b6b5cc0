#pragma once

#include <memory>

#include "utility/PropertyAccessor.h"
#include "utility/ReflectionCacheTypes.h"

namespace util {

// Makes a new property accessor for each descriptor it is given.
class PropertyAccessorFactory : public AccessorFactory {
 public:
  std::shared_ptr<IAccessor> Create(const engine::MemberInfo* const& key) override {
    return std::make_shared<PropertyAccessor>(key);
  }
};

}  // namespace util
