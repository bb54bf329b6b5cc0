/*
 * Keeps the current factory of each kind in a shared slot. Getters load from the slot and setters
 * store into it, so a replacement is seen by later loads. Factories already handed out stay alive
 * through their shared pointers.
 */
#include "utility/CacheFactories.h"

#include "utility/FieldAccessorFactory.h"
#include "utility/MethodInvokerFactory.h"
#include "utility/PropertyAccessorFactory.h"
#include "utility/SharedSlot.h"

namespace util {

namespace {

// A function-local static is built on the first call, even with several threads, so the default
// exists before any load or store.
SharedSlot<InvokerFactory>& MethodInvokerSlot() {
  static SharedSlot<InvokerFactory> slot("CacheFactories.MethodInvokerFactory",
                                         std::make_shared<util::MethodInvokerFactory>());
  return slot;
}

SharedSlot<AccessorFactory>& PropertyAccessorSlot() {
  // Property and field accessors share one factory interface but have separate slots, so replacing
  // one leaves the other alone.
  static SharedSlot<AccessorFactory> slot("CacheFactories.PropertyAccessorFactory",
                                          std::make_shared<util::PropertyAccessorFactory>());
  return slot;
}

SharedSlot<AccessorFactory>& FieldAccessorSlot() {
  static SharedSlot<AccessorFactory> slot("CacheFactories.FieldAccessorFactory",
                                          std::make_shared<util::FieldAccessorFactory>());
  return slot;
}

}  // namespace

std::shared_ptr<InvokerFactory> CacheFactories::MethodInvokerFactory() {
  return MethodInvokerSlot().Load();
}

void CacheFactories::SetMethodInvokerFactory(std::shared_ptr<InvokerFactory> factory) {
  // Passes the caller's reference on to the slot.
  MethodInvokerSlot().Store(std::move(factory));
}

std::shared_ptr<AccessorFactory> CacheFactories::PropertyAccessorFactory() {
  return PropertyAccessorSlot().Load();
}

void CacheFactories::SetPropertyAccessorFactory(std::shared_ptr<AccessorFactory> factory) {
  PropertyAccessorSlot().Store(std::move(factory));
}

std::shared_ptr<AccessorFactory> CacheFactories::FieldAccessorFactory() {
  return FieldAccessorSlot().Load();
}

void CacheFactories::SetFieldAccessorFactory(std::shared_ptr<AccessorFactory> factory) {
  FieldAccessorSlot().Store(std::move(factory));
}

}  // namespace util
