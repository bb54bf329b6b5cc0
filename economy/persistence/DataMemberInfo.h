#pragma once

#include <string>

#include "engine/registry/MemberInfo.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/registry/Value.h"

namespace eco {

// One persisted member of an entity class, a field or a property, read and written through
// the type registry. The entity is an instance of the class (or of a class derived from it).
class DataMemberInfo {
 public:
  explicit DataMemberInfo(const engine::MemberInfo& member) : member_(&member) {}

  template <class T>
  T GetValue(const engine::Instance& entity) const {
    return engine::TypeRegistry::Global().ValueAs<T>(GetValue(entity));
  }
  engine::Value GetValue(const engine::Instance& entity) const { return member_->Get(entity); }
  // ArgumentError when the value does not convert to the member's type.
  void SetValue(const engine::Instance& entity, const engine::Value& value) const {
    member_->Set(entity, value);
  }
  const std::string& GetName() const { return member_->name(); }
  const engine::TypeInfo* GetMemberInfoType() const { return member_->valueType(); }
  const engine::MemberInfo& member() const { return *member_; }

 private:
  const engine::MemberInfo* member_;
};

}  // namespace eco
