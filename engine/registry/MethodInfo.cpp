/*
 * Calls a registered method with loosely typed arguments, and tells beforehand how well arguments
 * fit. Invoke checks the count, then the instance, then converts each argument, and only then runs
 * the invoker. MatchesExactly compares types alone, while Accepts tries the same conversions as
 * Invoke and drops the results.
 */
#include "engine/registry/MethodInfo.h"

#include <exception>

#include "engine/core/Errors.h"
#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/routine/FramePoolAllocator.h"

namespace engine {

MethodInfo::MethodInfo(std::string name, const TypeInfo* declaringType,
                       std::vector<const TypeInfo*> params, const TypeInfo* returnType,
                       bool isStatic, Invoker invoker)
    : name_(std::move(name)),
      declaringType_(declaringType),
      params_(std::move(params)),
      returnType_(returnType),
      static_(isStatic),
      invoker_(std::move(invoker)) {}

Value MethodInfo::Invoke(const Instance& target, std::span<const Value> arguments) const {
  // Messages are built only on failure: handlers are invoked on every click.
  const auto what = [this] { return declaringType_->fullName() + "." + name_; };
  if (arguments.size() != params_.size()) {
    throw ArgumentError(what() + " takes " + std::to_string(params_.size()) + " argument(s), got " +
                        std::to_string(arguments.size()));
  }
  void* self = static_ ? nullptr : InstanceAs(target, declaringType_, name_);
  PooledVector<Value> converted;
  converted.reserve(arguments.size());
  const TypeRegistry& registry = *declaringType_->registry();
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // Only the conversion sits inside the try, so an error raised by the method itself is not
    // rewrapped as an argument error. The message counts from 1: i = 0 is reported as argument 1.
    try {
      converted.push_back(registry.Convert(arguments[i], params_[i]));
    } catch (const std::exception& error) {
      throw ArgumentError("argument " + std::to_string(i + 1) + " of " + what() + ": " +
                          error.what());
    }
  }
  return invoker_(self, converted);
}

bool MethodInfo::MatchesExactly(std::span<const Value> arguments) const {
  if (arguments.size() != params_.size()) return false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // Types are compared by pointer, so an int32 for a float parameter fails here even though
    // Convert can turn it into one.
    if (arguments[i].type() != params_[i]) return false;
  }
  return true;
}

bool MethodInfo::Accepts(std::span<const Value> arguments) const {
  if (arguments.size() != params_.size()) return false;
  const TypeRegistry& registry = *declaringType_->registry();
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    try {
      // A failed conversion shows only as an exception, so each refused call costs a throw and a
      // catch.
      registry.Convert(arguments[i], params_[i]);
    } catch (const std::exception&) {
      return false;
    }
  }
  return true;
}

}  // namespace engine
