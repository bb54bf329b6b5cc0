#pragma once

#include <functional>

#include "engine/registry/MemberInfo.h"
#include "utility/IAccessor.h"

namespace util {

// Reads a field through a getter bound when the accessor is made; writes through the field.
class FieldAccessor : public IAccessor {
 public:
  // ArgumentError unless `field` is a field.
  explicit FieldAccessor(const engine::MemberInfo* field);

  // The instance is taken at the field's declaring type, or ignored for a static field.
  engine::Value GetValue(const engine::Instance& instance) const override;
  // The value is converted to the field's type.
  void SetValue(const engine::Instance& instance, const engine::Value& value) const override;

  const engine::MemberInfo* const fieldInfo;

 private:
  std::function<engine::Value(const engine::Instance&)> m_getter;
};

}  // namespace util
