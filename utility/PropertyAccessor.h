#pragma once

#include <functional>
#include <memory>

#include "engine/registry/MemberInfo.h"
#include "engine/registry/MethodInfo.h"
#include "utility/IAccessor.h"
#include "utility/MethodInvoker.h"

namespace util {

// Reads a property through a getter bound when it can be read, and writes it through an
// invoker over its setter when it can be written.
class PropertyAccessor : public IAccessor {
 public:
  // ArgumentError unless `property` is a property.
  explicit PropertyAccessor(const engine::MemberInfo* property);

  // NotSupportedError "Get method is not defined for this property." when write-only.
  engine::Value GetValue(const engine::Instance& o) const override;
  // NotSupportedError "Set method is not defined for this property." when read-only.
  void SetValue(const engine::Instance& o, const engine::Value& value) const override;

  const engine::MemberInfo* const PropertyInfo;

 private:
  std::function<engine::Value(const engine::Instance&)> m_getter;
  // The setter as a one-parameter method, kept alive for its invoker.
  std::unique_ptr<const engine::MethodInfo> setMethod_;
  std::unique_ptr<MethodInvoker> m_setMethodInvoker;
};

}  // namespace util
