#pragma once

#include <functional>
#include <span>

#include "engine/registry/MethodInfo.h"
#include "utility/IMethodInvoker.h"

namespace util {

// Calls one method through a call function bound when the invoker is made. Each parameter
// is converted to the method's parameter type and the instance to its declaring type
// (ignored for a static method).
class MethodInvoker : public IMethodInvoker {
 public:
  // ArgumentError for a null descriptor.
  explicit MethodInvoker(const engine::MethodInfo* method);

  engine::Value Invoke(const engine::Instance& instance,
                       std::span<const engine::Value> parameters) const override;

  const engine::MethodInfo* const MethodInfo;

 private:
  std::function<engine::Value(const engine::Instance&, std::span<const engine::Value>)> m_invoker;
};

}  // namespace util
