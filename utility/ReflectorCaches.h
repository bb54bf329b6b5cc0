#pragma once

#include <memory>

#include "utility/ReflectionCacheTypes.h"

namespace util {

// The caches ReflectionUtility reads through. Each starts as the cache of its kind and may
// be replaced from any thread; a null cache is refused with an ArgumentError. Entries are
// kept for the life of the process, keyed by descriptor, so the descriptors must come from a
// registry that lives as long (the process registry).
class ReflectorCaches {
 public:
  static std::shared_ptr<InvokerCache> MethodInvokerCache();
  static void SetMethodInvokerCache(std::shared_ptr<InvokerCache> cache);

  static std::shared_ptr<AccessorCache> PropertyAccessorCache();
  static void SetPropertyAccessorCache(std::shared_ptr<AccessorCache> cache);

  static std::shared_ptr<AccessorCache> FieldAccessorCache();
  static void SetFieldAccessorCache(std::shared_ptr<AccessorCache> cache);
};

}  // namespace util
