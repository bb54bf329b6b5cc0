#pragma once

#include <string>

#include "engine/registry/Mark.h"
#include "engine/registry/MemberInfo.h"
#include "engine/registry/MethodInfo.h"

namespace engine {
class TypeInfo;
}

namespace util {

// Any member of a registered type: a field or a property, or a method.
class MemberDescriptor {
 public:
  // ArgumentError for a null descriptor.
  MemberDescriptor(const engine::MemberInfo* member);
  MemberDescriptor(const engine::MethodInfo* method);

  // The field or property, else nullptr.
  const engine::MemberInfo* member() const { return member_; }
  // The method, else nullptr.
  const engine::MethodInfo* method() const { return method_; }

  const std::string& name() const;
  const engine::TypeInfo* declaringType() const;
  const engine::MarkList& marks() const;

 private:
  const engine::MemberInfo* member_ = nullptr;
  const engine::MethodInfo* method_ = nullptr;
};

}  // namespace util
