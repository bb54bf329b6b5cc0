/*
 * Wraps a method descriptor in a stored call function, to which Invoke forwards its arguments and
 * whose result it returns.
 */
#include "utility/MethodInvoker.h"

#include "engine/core/Errors.h"

namespace util {

namespace {

const engine::MethodInfo* RequireMethod(const engine::MethodInfo* method) {
  if (method == nullptr) throw engine::ArgumentError("MethodInvoker needs a method descriptor");
  return method;
}

}  // namespace

// MethodInfo is initialised first, so a null descriptor throws before the call function is made.
MethodInvoker::MethodInvoker(const engine::MethodInfo* method)
    : MethodInfo(RequireMethod(method)),
      m_invoker(
          [method](const engine::Instance& instance, std::span<const engine::Value> parameters) {
            return method->Invoke(instance, parameters);
          }) {}

engine::Value MethodInvoker::Invoke(const engine::Instance& instance,
                                    std::span<const engine::Value> parameters) const {
  return m_invoker(instance, parameters);
}

}  // namespace util
