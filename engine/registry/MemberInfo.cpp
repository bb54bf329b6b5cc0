/*
 * Reads and writes one registered member through type-erased accessors. Get and Set first turn the
 * instance into a pointer at the declaring type and hand that raw pointer to the accessor, which
 * cannot check it. MethodInfo::Invoke uses the same InstanceAs check.
 */
#include "engine/registry/MemberInfo.h"

#include "engine/core/Errors.h"
#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void* InstanceAs(const Instance& target, const TypeInfo* declaringType, std::string_view member) {
  const auto what = [&] { return declaringType->fullName() + "." + std::string(member); };
  if (!target) throw NullReferenceError(what() + " needs an instance, got null");
  if (target.type == nullptr) throw ArgumentError(what() + ": the instance has no type");
  // The upcast may move the address, as for a second base class, so accessors must get this
  // pointer and not target.ptr.
  void* self = target.type->UpcastTo(target.ptr, declaringType);
  if (self == nullptr) {
    throw ArgumentError(what() + ": " + target.type->fullName() + " is not a " +
                        declaringType->fullName());
  }
  return self;
}

MemberInfo::MemberInfo(std::string name, MemberKind kind, const TypeInfo* valueType,
                       const TypeInfo* declaringType, bool isStatic, Getter getter, Setter setter)
    : name_(std::move(name)),
      kind_(kind),
      valueType_(valueType),
      declaringType_(declaringType),
      static_(isStatic),
      getter_(std::move(getter)),
      setter_(std::move(setter)) {}

void* MemberInfo::Self(const Instance& target) const {
  // A static member gets a null self, and its target is not checked at all.
  if (static_) return nullptr;
  return InstanceAs(target, declaringType_, name_);
}

Value MemberInfo::Get(const Instance& target) const {
  if (!getter_) throw NotSupportedError("Get method is not defined for this property.");
  return getter_(Self(target));
}

void MemberInfo::Set(const Instance& target, const Value& value) const {
  if (!setter_) throw NotSupportedError("Set method is not defined for this property.");
  // Runs before the conversion, so a bad instance is reported ahead of a bad value.
  void* self = Self(target);
  setter_(self, declaringType_->registry()->Convert(value, valueType_));
}

}  // namespace engine
