/*
 * Finds event handlers by name through the type registry and calls them. FindHandlerMethod filters
 * a type's methods by name and signature; a delegate built from its result holds the method and a
 * reference to the handler, which Invoke resolves again on each call.
 */
#include "viewsystem/EventDelegate.h"

#include <algorithm>
#include <cctype>

#include "engine/registry/MethodInfo.h"
#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistry.h"

namespace vs {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The four-iterator form of equal also compares lengths, so a prefix does not match.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool TakesOneComponent(const engine::MethodInfo& method) {
  // A null return type is how a method that returns nothing is described.
  if (method.isStatic() || method.returnType() != nullptr) return false;
  if (method.parameterTypes().size() != 1) return false;
  const engine::TypeInfo* parameter = method.parameterTypes()[0];
  const bool handle =
      parameter->kind() == engine::TypeKind::Ref || parameter->kind() == engine::TypeKind::Pointer;
  return handle && parameter->targetType() != nullptr && parameter->targetType()->isComponent();
}

}  // namespace

const engine::MethodInfo* EventDelegate::FindHandlerMethod(const engine::TypeInfo& handlerType,
                                                           std::string_view methodName) {
  for (const engine::MethodInfo* method : handlerType.Methods()) {
    // An overload with the right name but another signature is passed over and the search goes on;
    // the first full match wins.
    if (EqualsIgnoringCase(method->name(), methodName) && TakesOneComponent(*method)) {
      return method;
    }
  }
  return nullptr;
}

void EventDelegate::Invoke(engine::Component* sender) const {
  engine::Component* instance = instance_.get();
  // An unbound delegate or a handler that no longer exists makes the call a silent no-op.
  if (method_ == nullptr || instance == nullptr) return;
  const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  const engine::Value argument = registry.ObjectValue(sender);
  // The span views the local argument, which stays alive until the call returns.
  method_->Invoke(registry.InstanceOf(*instance), std::span<const engine::Value>(&argument, 1));
}

}  // namespace vs
