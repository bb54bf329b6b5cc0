#pragma once

#include <memory>

#include "utility/ReflectionCacheTypes.h"

namespace util {

// The factories the reflection caches make their entries with. Each starts as the plain
// factory of its kind and may be replaced from any thread; a null factory is refused with
// an ArgumentError.
class CacheFactories {
 public:
  static std::shared_ptr<InvokerFactory> MethodInvokerFactory();
  static void SetMethodInvokerFactory(std::shared_ptr<InvokerFactory> factory);

  static std::shared_ptr<AccessorFactory> PropertyAccessorFactory();
  static void SetPropertyAccessorFactory(std::shared_ptr<AccessorFactory> factory);

  static std::shared_ptr<AccessorFactory> FieldAccessorFactory();
  static void SetFieldAccessorFactory(std::shared_ptr<AccessorFactory> factory);
};

}  // namespace util
