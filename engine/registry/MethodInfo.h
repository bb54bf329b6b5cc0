#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/registry/Mark.h"
#include "engine/registry/MemberInfo.h"
#include "engine/registry/Value.h"

namespace engine {

class TypeInfo;

// A registered method. Invoke converts each argument to its parameter's type (int to float,
// a name to an enumeration value, ...) and the instance to the declaring type (ignored for a
// static method); it returns the result, or an empty Value for a method without one.
class MethodInfo {
 public:
  // Called with the instance at the declaring type and arguments already converted.
  using Invoker = std::function<Value(void* self, std::span<const Value> arguments)>;

  MethodInfo(std::string name, const TypeInfo* declaringType, std::vector<const TypeInfo*> params,
             const TypeInfo* returnType, bool isStatic, Invoker invoker);

  const std::string& name() const { return name_; }
  const TypeInfo* declaringType() const { return declaringType_; }
  const std::vector<const TypeInfo*>& parameterTypes() const { return params_; }
  // nullptr for a method without a result.
  const TypeInfo* returnType() const { return returnType_; }
  bool isStatic() const { return static_; }
  Access access() const { return access_; }
  const MarkList& marks() const { return marks_; }

  // ArgumentError for a wrong argument count or an argument without a conversion; errors
  // raised by the method itself pass through.
  Value Invoke(const Instance& target, std::span<const Value> arguments) const;
  // True when every argument is already of its parameter's type.
  bool MatchesExactly(std::span<const Value> arguments) const;
  // True when every argument converts to its parameter's type.
  bool Accepts(std::span<const Value> arguments) const;

  void SetAccess(Access access) { access_ = access; }
  MarkList& mutableMarks() { return marks_; }

 private:
  std::string name_;
  const TypeInfo* declaringType_;
  std::vector<const TypeInfo*> params_;
  const TypeInfo* returnType_;
  bool static_;
  Access access_ = Access::Public;
  Invoker invoker_;
  MarkList marks_;
};

}  // namespace engine
