/*
 * Wraps a property descriptor as a getter function and a setter invoker, each made in the
 * constructor only if the property allows it. GetValue and SetValue then use the presence of these
 * members as the test for support. The descriptor is held by raw pointer and must outlive the
 * accessor.
 */
#include "utility/PropertyAccessor.h"

#include <vector>

#include "engine/core/Errors.h"
#include "engine/registry/TypeInfo.h"

namespace util {

namespace {

// Returns its argument so that it can run in the initialiser list, before the constructor body
// dereferences the pointer.
const engine::MemberInfo* RequireProperty(const engine::MemberInfo* property) {
  if (property == nullptr || !property->isProperty()) {
    throw engine::ArgumentError("PropertyAccessor needs a property descriptor");
  }
  return property;
}

// "set_<name>" taking the property's value type; the method call converts the argument.
std::unique_ptr<const engine::MethodInfo> SetterMethod(const engine::MemberInfo* property) {
  const engine::TypeInfo* declaring = property->declaringType();
  // Reads arguments[0] unchecked, relying on the single parameter declared below and on SetValue
  // passing exactly one value.
  auto set = [property, declaring](void* self, std::span<const engine::Value> arguments) {
    property->Set(engine::Instance{self, declaring}, arguments[0]);
    return engine::Value();
  };
  return std::make_unique<const engine::MethodInfo>(
      "set_" + property->name(), declaring,
      std::vector<const engine::TypeInfo*>{property->valueType()}, nullptr, property->isStatic(),
      std::move(set));
}

}  // namespace

PropertyAccessor::PropertyAccessor(const engine::MemberInfo* property)
    : PropertyInfo(RequireProperty(property)) {
  if (property->canRead()) {
    m_getter = [property](const engine::Instance& o) { return property->Get(o); };
  }
  if (property->canWrite()) {
    // The method must exist before the invoker is given its address. Members are destroyed in
    // reverse order of declaration, so the invoker also goes first.
    setMethod_ = SetterMethod(property);
    m_setMethodInvoker = std::make_unique<MethodInvoker>(setMethod_.get());
  }
}

engine::Value PropertyAccessor::GetValue(const engine::Instance& o) const {
  if (!m_getter) throw engine::NotSupportedError("Get method is not defined for this property.");
  return m_getter(o);
}

void PropertyAccessor::SetValue(const engine::Instance& o, const engine::Value& value) const {
  if (!m_setMethodInvoker) {
    throw engine::NotSupportedError("Set method is not defined for this property.");
  }
  // The span views the caller's value in place as a one-element list, so it is valid only during
  // this call.
  m_setMethodInvoker->Invoke(o, std::span<const engine::Value>(&value, 1));
}

}  // namespace util
