/*
 * Holds the three process-wide caches, each in a SharedSlot that starts with the default cache of
 * its kind. The getters hand out shared ownership, so a caller that has loaded a cache keeps it
 * alive while another thread stores a replacement. Entries of the old cache are not carried over
 * here.
 */
#include "utility/ReflectorCaches.h"

#include "utility/FieldAccessorCache.h"
#include "utility/MethodInvokerCache.h"
#include "utility/PropertyAccessorCache.h"
#include "utility/SharedSlot.h"

namespace util {

namespace {

// Built on the first call, with concurrent first callers waiting until it is ready. A setter that
// comes first therefore builds the default before replacing it.
SharedSlot<InvokerCache>& MethodInvokerSlot() {
  static SharedSlot<InvokerCache> slot("ReflectorCaches.MethodInvokerCache",
                                       std::make_shared<util::MethodInvokerCache>());
  return slot;
}

SharedSlot<AccessorCache>& PropertyAccessorSlot() {
  static SharedSlot<AccessorCache> slot("ReflectorCaches.PropertyAccessorCache",
                                        std::make_shared<util::PropertyAccessorCache>());
  return slot;
}

// Has the same type as the property slot, so the compiler will not catch a cache stored in the
// wrong one.
SharedSlot<AccessorCache>& FieldAccessorSlot() {
  static SharedSlot<AccessorCache> slot("ReflectorCaches.FieldAccessorCache",
                                        std::make_shared<util::FieldAccessorCache>());
  return slot;
}

}  // namespace

std::shared_ptr<InvokerCache> ReflectorCaches::MethodInvokerCache() {
  return MethodInvokerSlot().Load();
}

void ReflectorCaches::SetMethodInvokerCache(std::shared_ptr<InvokerCache> cache) {
  MethodInvokerSlot().Store(std::move(cache));
}

std::shared_ptr<AccessorCache> ReflectorCaches::PropertyAccessorCache() {
  return PropertyAccessorSlot().Load();
}

void ReflectorCaches::SetPropertyAccessorCache(std::shared_ptr<AccessorCache> cache) {
  PropertyAccessorSlot().Store(std::move(cache));
}

std::shared_ptr<AccessorCache> ReflectorCaches::FieldAccessorCache() {
  return FieldAccessorSlot().Load();
}

void ReflectorCaches::SetFieldAccessorCache(std::shared_ptr<AccessorCache> cache) {
  FieldAccessorSlot().Store(std::move(cache));
}

}  // namespace util
