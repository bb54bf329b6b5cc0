/*
 * Checks that a descriptor is a field, then reads and writes instances through it.
 */
#include "utility/FieldAccessor.h"

#include "engine/core/Errors.h"

namespace util {

namespace {

const engine::MemberInfo* RequireField(const engine::MemberInfo* field) {
  if (field == nullptr || !field->isField()) {
    throw engine::ArgumentError("FieldAccessor needs a field descriptor");
  }
  return field;
}

}  // namespace

// fieldInfo is declared first, so its check throws before the getter is built. The getter captures
// the raw pointer, so the descriptor must outlive the accessor.
FieldAccessor::FieldAccessor(const engine::MemberInfo* field)
    : fieldInfo(RequireField(field)),
      m_getter([field](const engine::Instance& instance) { return field->Get(instance); }) {}

engine::Value FieldAccessor::GetValue(const engine::Instance& instance) const {
  return m_getter(instance);
}

void FieldAccessor::SetValue(const engine::Instance& instance, const engine::Value& value) const {
  fieldInfo->Set(instance, value);
}

}  // namespace util
